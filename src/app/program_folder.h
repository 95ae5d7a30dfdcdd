// The program folder, made the current directory at start-up: everything of the
// program's own path before its last "\". Read in UTF-16, as the system gives it; no
// unit of another character can equal "\" there.
#pragma once
#include <cstddef>

// Units of `path` that name its folder: 0 when it has no "\". A folder that is a drive
// root keeps its "\": "C:" alone would name the drive's current directory, not its root.
template <typename Unit>
std::size_t ProgramFolderLength(const Unit* path) {
  std::size_t folder = 0;
  for (std::size_t i = 0; path[i] != 0; ++i)
    if (path[i] == '\\') folder = i;
  if (folder == 2 && path[1] == ':') folder = 3;
  return folder;
}
