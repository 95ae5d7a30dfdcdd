// Files and folders as the installation tests see them: read, written, listed and
// removed through the system's own Unicode calls, with nothing of the product in
// between. Paths and names are GBK, or UTF-16 where GBK cannot hold them.
#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "bytes.h"
#include "install/payloads.h"
#include "win32/wide.h"

namespace install_tree {

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
inline bool Exists(const std::string& path) { return Exists(Wide(path)); }

inline std::string ReadFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
  std::string content(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  if (!content.empty()) ::ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
  CloseHandle(file);
  content.resize(read);
  return content;
}

inline std::string ReadFile(const std::string& path) { return ReadFile(Wide(path)); }

inline bool PutFile(const std::string& path, const std::string& content) {
  HANDLE file =
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = content.empty() || WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == content.size();
}

// Everything under `folder`: relative names in GBK, a directory's ending in "\", with
// the content of each file. The names are those on disk, read in UTF-16.
inline void Walk(const std::wstring& folder, const std::string& prefix, std::map<std::string, std::string>& tree) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      tree[prefix + Gbk(name) + "\\"] = "";
      Walk(folder + L"\\" + name, prefix + Gbk(name) + "\\", tree);
    } else {
      tree[prefix + Gbk(name)] = ReadFile(folder + L"\\" + name);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

inline std::map<std::string, std::string> Tree(const std::wstring& folder) {
  std::map<std::string, std::string> tree;
  Walk(folder, "", tree);
  return tree;
}
inline std::map<std::string, std::string> Tree(const std::string& folder) { return Tree(Wide(folder)); }

// Each entry by name, size and a hash of its content: enough to tell them apart,
// short enough to read in a failure.
inline std::string Listing(const std::map<std::string, std::string>& tree) {
  std::string listing;
  for (const auto& [name, content] : tree) {
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    listing += name + " " + std::to_string(content.size()) + " " + std::to_string(hash) + "\n";
  }
  return listing;
}

inline void RemoveTree(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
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
      if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}
inline void RemoveTree(const std::string& path) { RemoveTree(Wide(path)); }

inline std::string MainProgram() { return Bytes(RecordBytes(MainProgramImage)); }
inline std::string Settings() { return Bytes(RecordBytes(HomePageSettings)); }

inline const char kSuccessLog[] = "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n完成";

// What a successful installation puts under the base directory, and nothing else.
inline std::map<std::string, std::string> InstalledTree() {
  std::map<std::string, std::string> tree = {
      {"鹭汀浏览器\\", ""},
      {"鹭汀浏览器\\quavel.exe", MainProgram()},
      {"鹭汀浏览器\\nelo.ini", Settings()},
      {"鹭汀浏览器\\Html\\", ""},
      {"鹭汀浏览器\\Html\\Help.html", Settings()},
      {"鹭汀浏览器\\plugin\\", ""},
  };
  for (char digit = '1'; digit <= '9'; ++digit) tree[std::string("鹭汀浏览器\\plugin\\plugin") + digit + "\\"] = "";
  return tree;
}

}  // namespace install_tree
