#include "install/process_operations.h"

ProcessId FindWindowOwner(const char* title) {
  ProcessOperations* bound = Seam<ProcessOperations>::Bound();
  return bound == nullptr ? 0 : bound->FindWindowOwner(title);
}

bool WalkProcesses(ProcessVisitor& visitor) {
  ProcessOperations* bound = Seam<ProcessOperations>::Bound();
  return bound != nullptr && bound->WalkProcesses(visitor);
}

bool EndProcess(ProcessId id, std::uint32_t exitCode) {
  ProcessOperations* bound = Seam<ProcessOperations>::Bound();
  return bound != nullptr && bound->EndProcess(id, exitCode);
}
