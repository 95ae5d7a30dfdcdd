#include "support/mapped_drive_win32.h"

#include <windows.h>

#include <cstdlib>

#include "support/child_process_win32.h"
#include "support/wide_win32.h"

namespace support {

MappedDrive::MappedDrive(const std::string& folder) {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr || folder.rfind("Z:\\", 0) != 0) return;
  std::string unixFolder = folder.substr(2);
  for (char& c : unixFolder)
    if (c == '\\') c = '/';
  const DWORD used = GetLogicalDrives();
  char letter = 'Q';
  while (letter <= 'Y' && (used & (1u << (letter - 'A'))) != 0) ++letter;
  if (letter > 'Y') return;
  link_ = std::string(prefix) + "/dosdevices/" + static_cast<char>(letter - 'A' + 'a') + ":";
  RunUnixCommand("ln -sfn '" + unixFolder + "' '" + link_ + "'");
  root_ = std::string(1, letter) + ":\\";
  if (GetFileAttributesW(Wide(root_).c_str()) == INVALID_FILE_ATTRIBUTES) root_.clear();
}

MappedDrive::~MappedDrive() {
  if (!link_.empty()) RunUnixCommand("rm -f '" + link_ + "'");
}

}  // namespace support
