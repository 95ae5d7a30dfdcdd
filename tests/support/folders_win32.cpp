#include "support/folders_win32.h"

#include <windows.h>

namespace support {

std::string BinFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string TempPath() {
  char path[MAX_PATH] = {};
  DWORD length = GetTempPathA(sizeof path, path);
  return std::string(path, length);
}

std::string WindowsFolder() {
  char path[MAX_PATH];
  UINT length = GetWindowsDirectoryA(path, sizeof path);
  return std::string(path, length);
}

std::string WinePath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace support
