/*
 * Chooses the access list for new directories: none unless elevated, otherwise three entries,
 * shielded from the parent's list and inherited by contents.
 */
#include "install/directory_access.h"

namespace {
constexpr AccessEntry kElevatedEntries[] = {
    {WellKnownGroup::LocalSystem, kFullControl},
    {WellKnownGroup::Administrators, kFullControl},
    {WellKnownGroup::Users, kReadAndExecute},
};
}  // namespace

DirectoryAccess CreatedDirectoryAccess(bool elevated) {
  if (!elevated) return {nullptr, 0, false, false};
  return {kElevatedEntries, sizeof kElevatedEntries / sizeof kElevatedEntries[0], true, true};
}
