#include "install/existing_directory.h"

#include <cstring>

namespace {
// The owners a directory may have, besides the installing account.
const char* const kSystemOwners[] = {
    "S-1-5-18",      // SYSTEM
    "S-1-5-32-544",  // Administrators
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464",  // TrustedInstaller
};
}  // namespace

FileError ExistingDirectoryVerdict(const ExistingDirectory& directory, const char* installingUser) {
  if (directory.reparsePoint) return kDirectoryIsLink;
  const char* owner = directory.owner == nullptr ? "" : directory.owner;
  for (const char* trusted : kSystemOwners)
    if (std::strcmp(owner, trusted) == 0) return kFileDone;
  const bool installing = installingUser != nullptr && installingUser[0] != '\0' && std::strcmp(owner, installingUser) == 0;
  return installing ? kFileDone : kDirectoryOfAnotherOwner;
}
