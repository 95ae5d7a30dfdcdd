// Whether an elevated installation may use a directory of its own that is there before
// it: where every user may make folders (a drive's root), a standard user may make the
// product directory first, as a junction to elsewhere or as a folder of their own, and
// later swap the program that an administrator runs from it.
#pragma once

#include "install/file_system.h"

// An existing directory as the system shows it.
struct ExistingDirectory {
  bool reparsePoint;  // a junction, a symbolic link, a mount point
  const char* owner;  // its owner's security identifier, as "S-1-5-32-544"
};

// kFileDone for a directory that is no reparse point and whose owner is SYSTEM,
// TrustedInstaller, the Administrators, or `installingUser`, the account the installer
// runs as (an identifier too): a standard user cannot make another account a folder's
// owner. kDirectoryIsLink or kDirectoryOfAnotherOwner otherwise.
FileError ExistingDirectoryVerdict(const ExistingDirectory& directory, const char* installingUser);
