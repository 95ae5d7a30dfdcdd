#include "app/lifetime.h"

#include <objbase.h>
#include <ole2.h>
#include <windows.h>

#include "app/event_bindings.h"
#include "app/program_folder.h"
#include "app/seams.h"
#include "app/system_dlls_win32.h"
#include "ui/control_operations.h"
#include "ui/fatal_error.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/wide_text_win32.h"
#include "ui/window_win32.h"

namespace {
using EndStep = void (*)();

// Process-wide state, one instance, alive until the process ends.
struct Process {
  Win32Window* window = nullptr;
  EndStep endStep = nullptr;
  bool comInitialised = false;
} process;

void ProgramInitialisation() {}
void ProgramEndStep() {}

// In UTF-16 from end to end: the folder's name is taken as the system gives it.
void EnterProgramFolder() {
  wchar_t path[MAX_PATH * 4];
  const DWORD capacity = sizeof path / sizeof path[0];
  DWORD length = GetModuleFileNameW(nullptr, path, capacity);
  if (length == 0 || length >= capacity) return;
  std::size_t folder = ProgramFolderLength(path);
  if (folder == 0) return;
  path[folder] = L'\0';
  SetCurrentDirectoryW(path);
}

void LoadWindow(WindowNumber number, HINSTANCE instance) {
  if (number != kInstallerWindowLayout.number) ReportFatalError("内部错误：窗口没有布局。");
  static Win32Window window;
  process.window = &window;
  Seam<ControlOperations>::Bind(&window);
  if (!window.Load(kInstallerWindowLayout, instance)) ReportFatalError("无法创建安装程序窗口。");
}

void RunMessageLoop() {
  Win32Window* window = process.window;
  window->EnterLoop();
  if (!window->Exists()) return;
  MSG message;
  // The Unicode loop: typed characters reach the Unicode window as they were typed.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window->PreTranslateKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Steps shared by the orderly end and the fatal path.
void ReleaseEverything() {
  Seam<ControlOperations>::Bind(nullptr);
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
  // Every call that succeeds, S_FALSE (initialised on this thread already) included,
  // takes a count that OleUninitialize must give back.
  process.comInitialised = SUCCEEDED(OleInitialize(nullptr));
  EnterProgramFolder();
  BindEventBindings();
  ProgramInitialisation();
  process.endStep = ProgramEndStep;
  LoadWindow(InstallerWindow, GetModuleHandleW(nullptr));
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
  // Converted on the stack: the report may be that memory has run out.
  wchar_t text[512], caption[64];
  WideFromUtf8(message, text);
  WideFromUtf8(kInstallerWindowLayout.title, caption);  // the window's own title
  // No owner: the box must show even when the window is what failed.
  MessageBoxW(nullptr, text, caption, MB_ICONERROR | MB_OK);
  process.endStep = nullptr;
  ReleaseEverything();
  UninitialiseCom();
  ExitProcess(0xFFFFFFFFu);
}
