// Files and folders as the tests see them: read, written, listed and removed through the
// system's own calls, with nothing of the product in between.
#pragma once
#include <map>
#include <string>

namespace support {

bool Exists(const std::string& path);
// The whole content of a file, "<unreadable>" when it cannot be opened. Opened sharing
// everything, so that reading it disturbs no writer.
std::string FileBytes(const std::string& path);
// Creates or truncates the file and writes `content`; false when any of that fails.
bool PutFile(const std::string& path, const std::string& content);

// Everything under `folder`: relative names, a directory's ending in "\", with the
// content of each file (a directory's is empty).
std::map<std::string, std::string> Tree(const std::string& folder);
// Each entry of a tree by name, size and a hash of its content, one a line: enough to
// tell them apart, short enough to read in a failure. Compare listings, not trees.
std::string Listing(const std::map<std::string, std::string>& tree);

// Removes a file, or a folder with everything in it, read-only entries included.
void RemoveTree(const std::string& path);

}  // namespace support
