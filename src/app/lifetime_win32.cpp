#include "app/lifetime.h"

#include <objbase.h>
#include <ole2.h>
#include <windows.h>

#include "app/event_bindings.h"
#include "app/seams.h"
#include "ui/control_operations.h"
#include "ui/fatal_error.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/window_win32.h"

namespace {
using EndStep = void (*)();

// Process-wide state, one instance, alive until the process ends.
struct Process {
  Win32Window* window = nullptr;
  EndStep endStep = nullptr;
  bool ending = false;
  bool comInitialised = false;
} process;

void ProgramInitialisation() {}
void ProgramEndStep() {}

// The installer runs elevated from a download folder: a DLL planted beside it must
// never be loaded in place of a system one.
void RestrictDllSearchToSystem() {
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
  SetDllDirectoryA("");  // older systems: at least drop the current directory
}

void EnterProgramFolder() {
  char path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return;
  std::size_t folder = FolderLength(path);
  // "C:" alone would name the drive's current directory, not its root.
  if (folder == 2 && path[1] == ':') folder = 3;
  path[folder] = '\0';
  SetCurrentDirectoryA(path);
}

void LoadWindow(WindowNumber number, HINSTANCE instance) {
  if (number != kInstallerWindowLayout.number) ReportFatalError("内部错误：窗口没有布局。");
  static Win32Window window;
  process.window = &window;
  BindControlOperations(number, &window);
  if (!window.Load(kInstallerWindowLayout, instance)) ReportFatalError("无法创建安装程序窗口。");
}

void RunMessageLoop() {
  Win32Window* window = process.window;
  window->EnterLoop();
  if (!window->Exists()) return;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (window->PreTranslateKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Steps shared by the orderly end and the fatal path.
void ReleaseEverything() {
  process.ending = true;
  BindControlOperations(0, nullptr);
  process.window = nullptr;
}

void UninitialiseCom() {
  if (process.comInitialised) OleUninitialize();
  process.comInitialised = false;
}
}  // namespace

int RunInstaller() {
  // First of all: every system DLL but kernel32 and msvcrt is loaded at its first call.
  RestrictDllSearchToSystem();
  // The process's default heap becomes the text heap, and the fatal report is in place.
  BindPlatformSeams();
  // S_FALSE: already initialised on this thread, and then not ours to undo.
  process.comInitialised = OleInitialize(nullptr) == S_OK;
  EnterProgramFolder();
  BindEventBindings();
  ProgramInitialisation();
  process.endStep = ProgramEndStep;
  LoadWindow(InstallerWindow, GetModuleHandleA(nullptr));
  RunMessageLoop();

  ReleaseEverything();
  if (EndStep step = process.endStep) {
    process.endStep = nullptr;
    step();
  }
  UninitialiseCom();
  return 0;
}

void ShowFatalErrorAndEnd(const char* message) {
  // No owner: the box must show even when the window is what failed.
  MessageBoxA(nullptr, message, "鹭汀浏览器 安装", MB_ICONERROR | MB_OK);
  process.endStep = nullptr;
  ReleaseEverything();
  UninitialiseCom();
  ExitProcess(0xFFFFFFFFu);
}
