// The file-system operations on the real system, through the Unicode calls: each path
// is converted as it is handed over, in the "\\?\" form once it is long (WidePath). A
// path that cannot be converted reaches no call.
#include <windows.h>

#include <cstring>
#include <memory>

#include "install/directory_access_win32.h"
#include "install/existing_directory_win32.h"
#include "install/file_system.h"
#include "install/temporary_name.h"
#include "install/plain_file_win32.h"
#include "ui/handles_win32.h"
#include "ui/wide_text_win32.h"

namespace {

UniqueHandle Open(const char* path, DWORD access, DWORD disposition) {
  WidePath wide(path);
  if (!wide.valid()) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return nullptr;
  }
  return OwnHandle(CreateFileW(wide.get(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool Opened(const UniqueHandle& file) { return file != nullptr; }

struct FindCloser {
  void operator()(HANDLE search) const { FindClose(search); }
};
using UniqueSearch = std::unique_ptr<void, FindCloser>;

// Whether the existing target may be replaced now. Renaming over a file is not the
// same test: Wine renames over a read-only file, and running as root it even opens
// one for writing, so the attribute is read first. Opened for writing with no
// sharing, the target then proves to be held open by nobody.
FileError TargetReplaceable(const char* path) {
  WidePath wide(path);
  if (!wide.valid()) return ERROR_NO_UNICODE_TRANSLATION;
  DWORD attributes = GetFileAttributesW(wide.get());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? kFileDone : error;
  }
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) return ERROR_ACCESS_DENIED;
  UniqueHandle target = Open(path, GENERIC_WRITE, OPEN_EXISTING);
  return Opened(target) ? kFileDone : GetLastError();
}

// The target's folder with its separator ("" for a bare name), then `name`.
OwnedText BesideTarget(const char* path, const char* name) {
  std::size_t folder = FolderLength(path);
  if (path[folder] == '\\') ++folder;
  Text joined = AllocateText(folder + std::strlen(name));
  std::memcpy(joined, path, folder);
  std::strcpy(joined + folder, name);
  return OwnedText{joined};
}

// Removes the temporaries that interrupted earlier replaces left beside the target; the
// target itself stays, whatever its name. A temporary that another installer is writing
// now is held open without sharing, and the system refuses to delete it. Only between
// its close and its rename does a finished one look left over: removed then, that
// other write fails and its target stays as it was. A link of any kind named like a
// temporary stays, and so does what it points to.
void RemoveLeftTemporaries(const char* path) {
  OwnedText pattern = BesideTarget(path, kTemporaryPattern);
  WIN32_FIND_DATAW found;
  WidePath widePattern(pattern.get());
  if (!widePattern.valid()) return;
  HANDLE first = FindFirstFileW(widePattern.get(), &found);
  if (first == INVALID_HANDLE_VALUE) return;
  UniqueSearch search(first);
  do {
    // The pattern's wildcards are looser than the names made here: the name decides.
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        !IsTemporaryName(found.cFileName))
      continue;
    TemporaryName name;  // ASCII, as the rule has just said
    for (std::size_t i = 0; i <= kTemporaryNameLength; ++i) name[i] = static_cast<char>(found.cFileName[i]);
    OwnedText leftover = BesideTarget(path, name);
    WidePath wide(leftover.get());
    if (lstrcmpiW(wide.get(), WidePath(path).get()) != 0) RemovePlainFile(wide.get());
  } while (FindNextFileW(search.get(), &found));
}

// A new file beside the target, created exclusively. The numbers are tried from this
// process's identifier on, so that two installers rarely meet; a name in use is passed
// over.
FileError CreateTemporary(const char* path, OwnedText& name, UniqueHandle& file) {
  DWORD error = ERROR_FILE_EXISTS;
  unsigned number = GetCurrentProcessId();
  for (unsigned attempt = 0; attempt <= 0xFFFF && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
       ++attempt) {
    TemporaryName own;
    MakeTemporaryName(number + attempt, own);
    name = BesideTarget(path, own);
    file = Open(name.get(), GENERIC_WRITE, CREATE_NEW);
    if (Opened(file)) return kFileDone;
    error = GetLastError();
  }
  return error;
}

// One write call for each piece, straight from where it lies (stored bytes come as one
// piece of their whole length); once the content has ended sound, it is forced to the
// disk before the file can take the target's place.
FileError WriteAll(HANDLE file, FileContent& content) {
  for (;;) {
    ByteSequence piece{nullptr, 0};
    if (FileError error = content.Next(piece); error != kFileDone) return error;
    if (piece.length == 0) break;
    DWORD written = 0;
    if (!WriteFile(file, piece.bytes, static_cast<DWORD>(piece.length), &written, nullptr)) return GetLastError();
    if (written != piece.length) return ERROR_DISK_FULL;
  }
  return FlushFileBuffers(file) ? kFileDone : GetLastError();
}

class SystemFileSystemImpl final : public FileSystem {
 public:
  FileError CheckExistingDirectory(const char* path) override {
    WidePath wide(path);
    return wide.valid() ? CheckExistingDirectoryOnDisk(wide.get()) : kFileDone;
  }

  // Made elevated, the directory gets its own access list; an existing one keeps its own,
  // looked at again: it may have come since it was checked.
  FileError MakeDirectory(const char* path) override {
    WidePath wide(path);
    if (!wide.valid()) return ERROR_NO_UNICODE_TRANSLATION;
    if (CreateDirectoryW(wide.get(), CreatedDirectorySecurity())) return kFileDone;
    DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return error;
    DWORD attributes = GetFileAttributesW(wide.get());
    bool directory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return directory ? CheckExistingDirectoryOnDisk(wide.get()) : error;
  }

  // The new content goes into a temporary file that takes the target's place in one
  // step, so the target is either as it was or whole: never truncated, not even when
  // the disk fills or the process is ended midway. What an ended one left goes first.
  FileError ReplaceFile(const char* path, FileContent& content) override {
    RemoveLeftTemporaries(path);
    if (FileError error = TargetReplaceable(path); error != kFileDone) return error;
    OwnedText name;
    UniqueHandle temporary;
    if (FileError error = CreateTemporary(path, name, temporary); error != kFileDone) return error;

    FileError error = WriteAll(temporary.get(), content);
    HANDLE file = temporary.release();
    if (!CloseHandle(file) && error == kFileDone) error = GetLastError();
    WidePath temporaryPath(name.get());
    if (error == kFileDone &&
        !MoveFileExW(temporaryPath.get(), WidePath(path).get(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      error = GetLastError();
    if (error != kFileDone) DeleteFileW(temporaryPath.get());
    return error;
  }

  // The system's own words, in the user's language, whole, without the line end it adds.
  Text DescribeError(FileError error) override {
    wchar_t* message = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::unique_ptr<wchar_t, LocalFreer> owned(message);
    while (length > 0 && (message[length - 1] == L'\r' || message[length - 1] == L'\n' || message[length - 1] == L' '))
      --length;
    return length == 0 ? nullptr : Utf8FromWide(message, length);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static SystemFileSystemImpl fileSystem;
  return fileSystem;
}
