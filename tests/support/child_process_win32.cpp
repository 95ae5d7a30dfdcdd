/*
 * Starts programs with CreateProcessW and watches them through their process handles. A failed
 * start leaves the process record zeroed, which Started() reads as not started, so the other
 * methods check it before they touch a handle. RunUnixCommand shares the same start but waits for
 * a file instead of a handle.
 */
#include "support/child_process_win32.h"

#include "support/file_tree_win32.h"
#include "support/wide_win32.h"

namespace support {
namespace {
// The command line is taken by value because CreateProcessW may write into that buffer.
bool Start(const wchar_t* application, std::wstring commandLine, const wchar_t* folder, DWORD flags,
           PROCESS_INFORMATION& process) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  return CreateProcessW(application, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, folder, &startup,
                        &process) != FALSE;
}
}  // namespace

ChildProcess::ChildProcess(const std::wstring& path, const wchar_t* workingFolder, bool suspended) {
  if (!Start(path.c_str(), L"\"" + path + L"\"", workingFolder, suspended ? CREATE_SUSPENDED : 0, process_))
    process_ = {};
}

// The temporary wide folder lives until the delegated constructor returns, so its pointer stays
// valid for the whole start.
ChildProcess::ChildProcess(const std::string& path, const char* workingFolder, bool suspended)
    : ChildProcess(Wide(path), workingFolder == nullptr ? nullptr : Wide(workingFolder).c_str(), suspended) {}

ChildProcess::~ChildProcess() {
  if (!Started()) return;
  if (Running()) {
    TerminateProcess(process_.hProcess, 1);
    // TerminateProcess only requests the end, so the wait lets the program be gone before its
    // owner is.
    WaitForSingleObject(process_.hProcess, 20000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// A zero wait polls the handle, so a program that exited with 259, the value of STILL_ACTIVE,
// still counts as ended.
bool ChildProcess::Running() const { return Started() && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

bool ChildProcess::Survives(DWORD milliseconds) const {
  return Started() && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_TIMEOUT;
}

void ChildProcess::WaitUntilIdle(DWORD milliseconds) const {
  if (Started()) WaitForInputIdle(process_.hProcess, milliseconds);
}

DWORD ChildProcess::WaitForExit(DWORD milliseconds) const {
  if (!Started() || WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool ChildProcess::End(UINT exitCode) const {
  return Started() && TerminateProcess(process_.hProcess, exitCode) != FALSE;
}

void RunUnixCommand(const std::string& command) {
  static int commands = 0;
  // The process id and the counter give each command its own mark, so one command's mark cannot
  // end another's wait.
  const std::string mark = "/tmp/test_command_" + std::to_string(GetCurrentProcessId()) + "_" +
                           std::to_string(++commands);
  PROCESS_INFORMATION process = {};
  // The semicolon makes the mark appear even when the command fails.
  if (!Start(nullptr, Wide("/bin/sh -c \"" + command + "; touch " + mark + "\""), nullptr, 0, process)) return;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const std::string seen = "Z:" + mark;
  for (int i = 0; i < 600 && !Exists(seen); ++i) Sleep(50);
  DeleteFileW(Wide(seen).c_str());
}

}  // namespace support
