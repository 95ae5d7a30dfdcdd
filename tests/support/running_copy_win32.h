// A copy of the stand-in main program, which shows a top-level window titled
// "quavel.exe", started from a fresh folder under whatever name a test needs. Ended, if
// still running, and removed when it goes.
#pragma once
#include <memory>

#include "support/child_process_win32.h"
#include "support/temp_folder_win32.h"

namespace support {

class RunningCopy {
 public:
  // Returns once the copy shows its window. Suspended, it has none yet.
  explicit RunningCopy(const char* name, bool suspended = false);
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  bool Started() const { return process_ != nullptr && process_->Started(); }
  bool Running() const { return Started() && process_->Running(); }
  bool Survives() const { return Started() && process_->Survives(); }
  DWORD Id() const { return Started() ? process_->Id() : 0; }
  // Its visible top-level window, null while it shows none.
  HWND Window() const;
  // The exit code, or STILL_ACTIVE if it has not ended within the time.
  DWORD WaitForExit(DWORD milliseconds = 20000) const { return Started() ? process_->WaitForExit(milliseconds) : STILL_ACTIVE; }

 private:
  // The stand-in creates its window before it first waits for input, yet a cold Wine
  // has answered WaitForInputIdle before the window existed; so look for the window.
  void WaitForWindow() const;

  TempFolder folder_{"running_copy"};
  std::unique_ptr<ChildProcess> process_;  // ended before the folder goes
};

}  // namespace support
