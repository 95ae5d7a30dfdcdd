// Files and folders as the tests see them: read, written, listed and removed through the
// system's own Unicode calls, with nothing of the product in between. Paths and names are
// UTF-8 or UTF-16.
#pragma once
#include <map>
#include <string>

#include "support/file_bytes.h"

namespace support {

bool Exists(const std::string& path);
bool Exists(const std::wstring& path);
// FileBytes(path) of support/file_bytes.h, and the same at a UTF-16 path.
std::string FileBytes(const std::wstring& path);
// Creates or truncates the file and writes `content`; false when any of that fails.
bool PutFile(const std::string& path, const std::string& content);

// Everything under `folder`: relative names in UTF-8, a directory's ending in "\", with the
// content of each file (a directory's is empty). The names are those on disk, read in
// UTF-16.
std::map<std::string, std::string> Tree(const std::string& folder);
std::map<std::string, std::string> Tree(const std::wstring& folder);
// Each entry of a tree by name, size and a hash of its content, one a line: enough to
// tell them apart, short enough to read in a failure. Compare listings, not trees.
std::string Listing(const std::map<std::string, std::string>& tree);

// Removes a file, or a folder with everything in it, read-only entries included.
void RemoveTree(const std::string& path);
void RemoveTree(const std::wstring& path);

}  // namespace support
