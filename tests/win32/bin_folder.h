// Where the test programs, the installer and the stand-in are built.
#pragma once
#include <windows.h>

#include <string>

// The folder of the running program (bin/), with a trailing backslash.
inline std::string BinFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}
