/*
 * Forwards process operations to the bound object, which is not owned and must outlive its
 * binding.
 */
#include "install/process_operations.h"

namespace {
ProcessOperations* bound = nullptr;
}  // namespace

void BindProcessOperations(ProcessOperations* operations) { bound = operations; }

ProcessId FindWindowOwner(const char* title) { return bound == nullptr ? 0 : bound->FindWindowOwner(title); }

// False also when unbound, which looks the same as a failed snapshot.
bool WalkProcesses(ProcessVisitor& visitor) { return bound != nullptr && bound->WalkProcesses(visitor); }

bool EndProcess(ProcessId id, std::uint32_t exitCode) { return bound != nullptr && bound->EndProcess(id, exitCode); }
