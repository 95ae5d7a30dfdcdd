// A file's whole content, for the tests of every ring. On Windows the path is UTF-8 and the
// file is read through the Unicode call (support/file_tree_win32.h has the rest).
#pragma once
#include <string>

namespace support {

// The whole content of a file, "<unreadable>" when it cannot be opened. Opened sharing
// everything, so that reading it disturbs no writer.
std::string FileBytes(const std::string& path);

}  // namespace support
