// The directory part of the program's own path.
#pragma once
#include <cstddef>

// Bytes before the last "\" of a GBK path, 0 when it has none. A trail byte of a
// double-byte character can equal "\" and is never taken for a separator.
std::size_t ProgramFolderLength(const char* path);
