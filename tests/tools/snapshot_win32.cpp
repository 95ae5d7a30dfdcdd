// Starts the installer, saves a picture of its window, closes it with Esc and passes
// on its exit code: what scripts/run does where there is no screen to look at.
//   snapshot.exe [NAME]
// The picture is $SCREENSHOT_DIR/installer.bmp; given a NAME it is NAME.bmp, and beside
// it NAME_next.bmp holds the welcome page's Next button alone, for the check that its
// caption looks the same at every code page.
#include <cstdio>
#include <string>

#include "support/installer_harness_win32.h"

int main(int argc, char** argv) {
  using support::Installer;
  const std::string name = argc > 1 ? argv[1] : "installer";
  const bool button = argc > 1;
  Installer installer;
  if (!installer.Started()) {
    std::fputs("snapshot: the installer window did not appear\n", stderr);
    return 2;
  }
  bool saved = installer.Screenshot(name.c_str()) &&
               (!button || support::SaveWindowPicture(installer.Control(按钮1), (name + "_next").c_str()));
  installer.Key(VK_ESCAPE, false, false, false);
  DWORD code = installer.WaitForExit(10000);
  std::printf("installer exit code %lu%s\n", static_cast<unsigned long>(code), saved ? "" : " (no picture saved)");
  return saved && code == 0 ? 0 : 1;
}
