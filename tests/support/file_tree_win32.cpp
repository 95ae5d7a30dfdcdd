#include "support/file_tree_win32.h"

#include <windows.h>

#include "support/wide_win32.h"

namespace support {
namespace {
void Walk(const std::wstring& folder, const std::string& prefix, std::map<std::string, std::string>& tree) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      tree[prefix + Utf8(name) + "\\"] = "";
      Walk(folder + L"\\" + name, prefix + Utf8(name) + "\\", tree);
    } else {
      tree[prefix + Utf8(name)] = FileBytes(folder + L"\\" + name);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}
}  // namespace

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool Exists(const std::string& path) { return Exists(Wide(path)); }

std::string FileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
  std::string content(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  if (!content.empty()) ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
  CloseHandle(file);
  // Cut to what arrived: a read that fails gives an empty string, not a run of zero bytes.
  content.resize(read);
  return content;
}
std::string FileBytes(const std::string& path) { return FileBytes(Wide(path)); }

bool PutFile(const std::string& path, const std::string& content) {
  HANDLE file =
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Empty content skips the write; `written` stays 0 and equals the size, so that counts as
  // success.
  bool ok = content.empty() || WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == content.size();
}

std::map<std::string, std::string> Tree(const std::wstring& folder) {
  std::map<std::string, std::string> tree;
  Walk(folder, "", tree);
  return tree;
}
std::map<std::string, std::string> Tree(const std::string& folder) { return Tree(Wide(folder)); }

std::string Listing(const std::map<std::string, std::string>& tree) {
  std::string listing;
  for (const auto& [name, content] : tree) {
    unsigned long long hash = 14695981039346656037ull;
    // The product wraps at 64 bits. Bytes are taken unsigned, as a negative char would flip the
    // upper bits too.
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    listing += name + " " + std::to_string(content.size()) + " " + std::to_string(hash) + "\n";
  }
  return listing;
}

void RemoveTree(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  // The read-only attribute goes first, since deletion refuses an entry that has it.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    DeleteFileW(path.c_str());
    return;
  }
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Following ".." would climb out of the folder and remove its parent's content.
      if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}
void RemoveTree(const std::string& path) { RemoveTree(Wide(path)); }

}  // namespace support
