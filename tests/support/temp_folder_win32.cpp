#include "support/temp_folder_win32.h"

#include <windows.h>

#include "support/file_tree_win32.h"
#include "support/folders_win32.h"

namespace support {

TempFolder::TempFolder(const std::string& prefix, const std::string& parent) {
  static int folders = 0;
  path_ = (parent.empty() ? TempPath() : parent) + prefix + "_" + std::to_string(GetCurrentProcessId()) + "_" +
          std::to_string(++folders);
  RemoveTree(path_);  // left by an earlier process of the same number
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

}  // namespace support
