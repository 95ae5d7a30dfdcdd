// The installer's fatal path for real: the window is up, then a text cannot be
// allocated. What the person sees is the error box; what the caller sees is the exit code.
#include <windows.h>

#include "app/seams.h"
#include "ui/control_operations.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/window_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  BindPlatformSeams();
  static Win32Window window;
  Seam<ControlOperations>::Bind(&window);
  if (!window.Load(kInstallerWindowLayout, instance)) return 2;
  AllocateText(0xFFFFFF00u);  // more than a 32-bit process can have
  return 3;                   // not reached: the fatal path ends the process
}
