/*
 * Asks the system for folders in UTF-16 and returns them in UTF-8, and converts between Unix and
 * Wine paths by text alone, without looking at the disk.
 */
#include "support/folders_win32.h"

#include <windows.h>

#include "support/wide_win32.h"

namespace support {

std::string BinFolder() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::string folder = Utf8(std::wstring(path, length));
  // With no backslash in the path, npos + 1 wraps to 0 and the result is empty.
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string TempPath() {
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetTempPathW(MAX_PATH, path);
  return Utf8(std::wstring(path, length));
}

std::string WindowsFolder() {
  wchar_t path[MAX_PATH];
  UINT length = GetWindowsDirectoryW(path, MAX_PATH);
  return Utf8(std::wstring(path, length));
}

std::string WinePath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string UnixPath(const std::string& winePath) {
  // The shortest path accepted is the root: "Z:\" becomes "/".
  if (winePath.size() < 3 || (winePath[0] != 'Z' && winePath[0] != 'z') || winePath[1] != ':' || winePath[2] != '\\')
    return "";
  std::string path = winePath.substr(2);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace support
