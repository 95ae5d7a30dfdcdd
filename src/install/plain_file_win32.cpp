#include "install/plain_file_win32.h"

#include <windows.h>

#include "ui/handles_win32.h"

namespace {

constexpr DWORD kFinalPathRoom = 2 * MAX_PATH;

// The path by which the system reaches what the handle is open on, or false.
bool FinalPath(HANDLE handle, wchar_t (&path)[kFinalPathRoom]) {
  DWORD length = GetFinalPathNameByHandleW(handle, path, kFinalPathRoom, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  return length != 0 && length < kFinalPathRoom;
}

// Unit for unit, letter case included: on a folder that tells case apart (Wine's, or
// Windows' with case sensitivity on), a name in other letters is another file.
bool SameText(const wchar_t* a, int aLength, const wchar_t* b, int bLength) {
  return CompareStringOrdinal(a, aLength, b, bLength, FALSE) == CSTR_EQUAL;
}

// Whether the open file is the entry `path` names in its folder, its name spelt exactly
// so. Wine shows a symbolic link to a file as a plain file, no reparse point, and opens
// what it points to; there the file's own path tells, as the link's target's. Both
// paths come from the system's handles, so the folder's reads the same in both.
bool ReachedByItsOwnPath(HANDLE file, const wchar_t* path) {
  int folderLength = lstrlenW(path);
  while (folderLength > 0 && path[folderLength - 1] != L'\\') --folderLength;
  const wchar_t* name = path + folderLength;

  wchar_t folderPath[kFinalPathRoom];
  if (folderLength >= static_cast<int>(kFinalPathRoom)) return false;
  lstrcpynW(folderPath, folderLength == 0 ? L"." : path, folderLength == 0 ? 2 : folderLength + 1);
  UniqueHandle folder = OwnHandle(CreateFileW(folderPath, FILE_READ_ATTRIBUTES,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  wchar_t folderFinal[kFinalPathRoom], fileFinal[kFinalPathRoom];
  if (folder == nullptr || !FinalPath(folder.get(), folderFinal) || !FinalPath(file, fileFinal)) return false;

  int folderFinalLength = lstrlenW(folderFinal);
  if (folderFinalLength > 0 && folderFinal[folderFinalLength - 1] == L'\\') --folderFinalLength;  // a root
  int fileFinalLength = lstrlenW(fileFinal);
  return fileFinalLength > folderFinalLength && fileFinal[folderFinalLength] == L'\\' &&
         SameText(fileFinal, folderFinalLength, folderFinal, folderFinalLength) &&
         SameText(fileFinal + folderFinalLength + 1, -1, name, -1);
}

}  // namespace

bool RemovePlainFile(const wchar_t* path) {
  // The entry itself, not what a link points to; shared as a delete is, so that a file
  // that another process holds without sharing is refused here as there.
  UniqueHandle file = OwnHandle(CreateFileW(path, DELETE | FILE_READ_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (file == nullptr) return false;
  FILE_ATTRIBUTE_TAG_INFO tag = {};
  if (!GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
      (tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
      !ReachedByItsOwnPath(file.get(), path))
    return false;
  // Deleted through the handle that was checked: nothing put in its place meanwhile is.
  FILE_DISPOSITION_INFO disposition = {TRUE};
  return SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}
