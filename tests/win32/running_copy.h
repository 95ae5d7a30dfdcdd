// A copy of the stand-in main program, which shows a top-level window titled
// "quavel.exe", started from a temporary folder under whatever name a test needs.
#pragma once
#include <windows.h>

#include <string>

#include "win32/bin_folder.h"
#include "win32/wide.h"

namespace running_copy {

// Ended, if still running, and removed when it goes. Suspended, it has no window yet.
class RunningCopy {
 public:
  explicit RunningCopy(const char* name, bool suspended = false) {
    static int copies = 0;  // one folder per copy, so names never collide
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "stop_running_copy_" + std::to_string(GetCurrentProcessId()) + "_" +
              std::to_string(++copies);
    CreateDirectoryA(folder_.c_str(), nullptr);
    path_ = Wide(folder_ + "\\" + name);
    if (!CopyFileW(Wide(BinFolder() + "quavel.exe").c_str(), path_.c_str(), TRUE)) return;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path_ + L"\"";
    if (!CreateProcessW(path_.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        suspended ? CREATE_SUSPENDED : 0, nullptr, Wide(folder_).c_str(), &startup, &process_))
      return;
    if (!suspended) WaitForWindow();
  }

  ~RunningCopy() {
    if (process_.hProcess != nullptr) {
      if (Running()) TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 20000);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    DeleteFileW(path_.c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }
  DWORD ProcessId() const { return process_.dwProcessId; }
  // Its visible top-level window, null while it shows none.
  HWND Window() const {
    Search search = {process_.dwProcessId, true, nullptr};
    EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
  // Still running after a generous while: long past the moment a request to end it would take.
  bool Survives() const { return WaitForSingleObject(process_.hProcess, 1000) == WAIT_TIMEOUT; }

  // The exit code, or STILL_ACTIVE if it has not ended within the time.
  DWORD WaitForExit(DWORD milliseconds = 20000) const {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  // The stand-in creates its window before it first waits for input, yet a cold Wine
  // has answered WaitForInputIdle before the window existed; so look for the window.
  void WaitForWindow() const {
    WaitForInputIdle(process_.hProcess, 20000);
    for (int tries = 0; tries < 2000 && !HasWindow() && Running(); ++tries) Sleep(10);
  }

  bool HasWindow() const {
    Search search = {process_.dwProcessId, false, nullptr};
    EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  }

  struct Search {
    DWORD owner;
    bool visible;
    HWND found;
  };
  static BOOL CALLBACK FindOwned(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->owner && (!search->visible || IsWindowVisible(window))) search->found = window;
    return search->found == nullptr;
  }

  std::string folder_;
  std::wstring path_;
  PROCESS_INFORMATION process_ = {};
};

}  // namespace running_copy
