// A program that a test starts: ended with exit code 1 if it still runs when the owner
// goes, its handles closed. Every test starts its programs through this.
#pragma once
#include <windows.h>

#include <string>

namespace support {

class ChildProcess {
 public:
  // Starts the program at `path` with its quoted path as the command line, in
  // `workingFolder` (this process's when null), and suspended before its first
  // instruction when asked. The paths are UTF-8 or UTF-16.
  explicit ChildProcess(const std::string& path, const char* workingFolder = nullptr, bool suspended = false);
  explicit ChildProcess(const std::wstring& path, const wchar_t* workingFolder = nullptr, bool suspended = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }
  bool Running() const;
  // Still running after `milliseconds`: long past the moment a request to end it would take.
  bool Survives(DWORD milliseconds = 1000) const;
  // Waits until the program waits for input with nothing queued, or the time is up.
  void WaitUntilIdle(DWORD milliseconds) const;
  // The full 32-bit exit code, or STILL_ACTIVE when it has not ended within the time.
  DWORD WaitForExit(DWORD milliseconds = 20000) const;
  // Ends it now with `exitCode`; false when the request fails.
  bool End(UINT exitCode) const;

  DWORD Id() const { return process_.dwProcessId; }
  DWORD ThreadId() const { return process_.dwThreadId; }
  HANDLE Handle() const { return process_.hProcess; }

 private:
  PROCESS_INFORMATION process_ = {};
};

// Runs a command of the machine's own shell, outside Wine's Windows, and waits up to
// 30 s for it to end. Wine starts such a program without a process to wait on, so the
// command leaves a mark on the shared file system when it is done.
void RunUnixCommand(const std::string& command);

}  // namespace support
