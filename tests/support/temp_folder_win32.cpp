/*
 * Makes a folder after removing whatever stands at its path, and removes the whole tree again on
 * destruction.
 */
#include "support/temp_folder_win32.h"

#include <windows.h>

#include <utility>

#include "support/file_tree_win32.h"
#include "support/folders_win32.h"
#include "support/wide_win32.h"

namespace support {

TempFolder::TempFolder(const std::string& prefix, const std::string& parent) {
  static int folders = 0;
  // The process number keeps programs running side by side apart and the counter keeps one
  // program's folders apart: test_1234_1, then test_1234_2.
  path_ = (parent.empty() ? TempPath() : parent) + prefix + "_" + std::to_string(GetCurrentProcessId()) + "_" +
          std::to_string(++folders);
  RemoveTree(path_);  // left by an earlier process of the same number
  CreateDirectoryW(Wide(path_).c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

ExactFolder::ExactFolder(std::wstring path) : path_(std::move(path)) {
  RemoveTree(path_);
  made_ = CreateDirectoryW(path_.c_str(), nullptr) != FALSE;
}

ExactFolder::~ExactFolder() { RemoveTree(path_); }

}  // namespace support
