#include "install/existing_directory_win32.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <memory>

#include "install/directory_access_win32.h"
#include "install/existing_directory.h"
#include "ui/handles_win32.h"

namespace {

// "S-1-", an authority of at most 15 digits, and at most 15 parts of ten digits each
// with their hyphens.
constexpr std::size_t kSidTextRoom = 192;
using SidText = char[kSidTextRoom];

// The identifier in its string form, ASCII by its rule; false when it cannot be had.
bool AsText(PSID sid, SidText& text) {
  wchar_t* wide = nullptr;
  if (!ConvertSidToStringSidW(sid, &wide)) return false;
  std::unique_ptr<wchar_t, LocalFreer> owned(wide);
  for (std::size_t i = 0;; ++i) {
    if (i + 1 >= kSidTextRoom || wide[i] >= 0x80) return false;
    text[i] = static_cast<char>(wide[i]);
    if (wide[i] == L'\0') return true;
  }
}

// The account the installer runs as, worked out once; empty when it cannot be had.
const char* InstallingUser() {
  static SidText user = "";
  static const bool read = [] {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    UniqueHandle owned(token);
    alignas(TOKEN_USER) unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD length = 0;
    return GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &length) &&
           AsText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, user);
  }();
  return read ? user : "";
}

}  // namespace

FileError CheckExistingDirectoryOnDisk(const wchar_t* path) {
  if (!ProcessIsElevated()) return kFileDone;
  // Asked of the path itself: Wine shows a symbolic link to a directory as a reparse
  // point there, but opens what it points to, link flag or not.
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return kFileDone;
  // The entry itself, not what a link points to, and then through that one handle.
  UniqueHandle directory = OwnHandle(CreateFileW(path, READ_CONTROL | FILE_READ_ATTRIBUTES,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                                 nullptr));
  if (directory == nullptr) return GetLastError();
  FILE_ATTRIBUTE_TAG_INFO tag = {};
  if (!GetFileInformationByHandleEx(directory.get(), FileAttributeTagInfo, &tag, sizeof tag)) return GetLastError();
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD error = GetSecurityInfo(directory.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                      nullptr, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return error;
  std::unique_ptr<void, LocalFreer> ownedDescriptor(descriptor);
  SidText ownerText;
  if (!AsText(owner, ownerText)) return ERROR_INVALID_SID;
  const bool reparsePoint = ((attributes | tag.FileAttributes) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return ExistingDirectoryVerdict({reparsePoint, ownerText}, InstallingUser());
}
