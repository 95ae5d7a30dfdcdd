#include "support/mapped_drive_win32.h"

#include <windows.h>

#include <cstdlib>

#include "support/child_process_win32.h"
#include "support/wide_win32.h"

namespace support {
namespace {

// Whether the system gives the root's final path by the drive's letter, as for a drive it
// knows.
bool NamedByItsLetter(const std::string& root) {
  HANDLE handle = CreateFileW(Wide(root).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  wchar_t path[MAX_PATH];
  const DWORD length = GetFinalPathNameByHandleW(handle, path, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(handle);
  return length != 0 && length < MAX_PATH && Utf8(path) == "\\\\?\\" + root;
}

}  // namespace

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
  if (GetFileAttributesW(Wide(root_).c_str()) == INVALID_FILE_ATTRIBUTES) {
    root_.clear();
    return;
  }
  // Wine reads its drives again at most once a second: until then the paths that it gives
  // for the new drive's files, as their final paths, are the Z: ones.
  for (int waited = 0; waited < 60 && !NamedByItsLetter(root_); ++waited) Sleep(50);
}

MappedDrive::~MappedDrive() {
  if (!link_.empty()) RunUnixCommand("rm -f '" + link_ + "'");
}

}  // namespace support
