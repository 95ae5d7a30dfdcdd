// Who may do what in the directories that an elevated installation creates. Such a
// directory may lie where every signed-in user may change things (an empty base box
// puts the product under the drive's root), and an administrator may later run what it
// holds; so it gets an access list of its own instead of what its parent would pass on.
#pragma once
#include <cstddef>
#include <cstdint>

enum class WellKnownGroup { LocalSystem, Administrators, Users };

// Rights on a file or directory, as the system numbers them.
inline constexpr std::uint32_t kFullControl = 0x001F01FF;
// Read, list, traverse and run, with the attributes and the access list read; nothing
// written, renamed or deleted.
inline constexpr std::uint32_t kReadAndExecute = 0x001200A9;

struct AccessEntry {
  WellKnownGroup group;
  std::uint32_t rights;
};

// An access list for a directory being created. Without entries the directory takes
// the process's default, as a directory of a user's own should.
struct DirectoryAccess {
  const AccessEntry* entries;
  std::size_t count;
  // Nothing of the parent's list applies to the directory.
  bool protectedFromParent;
  // Files and directories made in it inherit each entry.
  bool inheritedByContents;
};

// What each directory that the installation creates gets. An existing directory is
// never given it.
DirectoryAccess CreatedDirectoryAccess(bool elevated);
