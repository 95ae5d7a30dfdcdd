// What stopping a running copy needs from the system: the owner of a top-level
// window, the list of running processes, and ending one of them.
#pragma once
#include <cstdint>

#include "ui/seam.h"

using ProcessId = std::uint32_t;

// Sees the running processes one at a time, in the system's order.
class ProcessVisitor {
 public:
  // True stops the walk.
  virtual bool Visit(ProcessId id, const char* executableName) = 0;

 protected:
  ~ProcessVisitor() = default;
};

class ProcessOperations {
 public:
  // The process that created the top-level window titled `title`; 0 when none bears it.
  virtual ProcessId FindWindowOwner(const char* title) = 0;
  // Walks one snapshot of the running processes; false when none could be taken.
  virtual bool WalkProcesses(ProcessVisitor& visitor) = 0;
  // Opens the process with the right to terminate it and no other, and ends it with
  // `exitCode`; false when it cannot be opened or the request fails. Does not wait.
  virtual bool EndProcess(ProcessId id, std::uint32_t exitCode) = 0;

 protected:
  ~ProcessOperations() = default;
};

// The system that the operations below act on is bound as Seam<ProcessOperations>.
// Unbound, there is no window, no process and nothing to end.

// The real system, in processes_win32.cpp.
ProcessOperations& SystemProcesses();

ProcessId FindWindowOwner(const char* title);
bool WalkProcesses(ProcessVisitor& visitor);
bool EndProcess(ProcessId id, std::uint32_t exitCode);
