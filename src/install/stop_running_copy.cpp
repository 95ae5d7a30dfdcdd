#include "install/stop_running_copy.h"

#include "install/process_name.h"
#include "install/process_operations.h"
#include "ui/text.h"

namespace {
// Picks the process to end from one walk of the list. Any program may title a window
// "quavel.exe" (a file manager showing a folder of that name does), so the window's
// owner is taken only when its own executable bears the name.
class CopyFinder final : public ProcessVisitor {
 public:
  CopyFinder(const char* name, ProcessId windowOwner) : name_(name), windowOwner_(windowOwner) {}

  bool Visit(ProcessId id, const char* executableName) override {
    if (!SameProcessName(executableName, name_)) return false;
    if (found_ == 0) found_ = id;
    if (id == windowOwner_) {
      found_ = id;
      return true;
    }
    // Without a window to honour, the first of the name decides.
    return windowOwner_ == 0;
  }

  ProcessId Found() const { return found_; }

 private:
  const char* name_;
  ProcessId windowOwner_;
  ProcessId found_ = 0;
};
}  // namespace

bool StopRunningCopy(const char* name) {
  if (TextLength(name) == 0) return false;
  CopyFinder finder(name, FindWindowOwner(name));
  if (!WalkProcesses(finder) || finder.Found() == 0) return false;
  return EndProcess(finder.Found(), 0);
}

void OnCreatedInstallerWindow() { StopRunningCopy("quavel.exe"); }
