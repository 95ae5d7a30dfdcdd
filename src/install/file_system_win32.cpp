// The file-system operations on the real system, through the ANSI calls.
#include <windows.h>

#include <cstring>
#include <memory>

#include "install/file_system.h"
#include "ui/handles_win32.h"

namespace {

UniqueHandle Open(const char* path, DWORD access, DWORD disposition) {
  return OwnHandle(CreateFileA(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool Opened(const UniqueHandle& file) { return file != nullptr; }

struct LocalFreer {
  void operator()(char* block) const { LocalFree(block); }
};
struct FindCloser {
  void operator()(HANDLE search) const { FindClose(search); }
};
using UniqueSearch = std::unique_ptr<void, FindCloser>;

// Whether the existing target may be replaced now. Renaming over a file is not the
// same test: Wine renames over a read-only file, and running as root it even opens
// one for writing, so the attribute is read first. Opened for writing with no
// sharing, the target then proves to be held open by nobody.
FileError TargetReplaceable(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? kFileDone : error;
  }
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) return ERROR_ACCESS_DENIED;
  UniqueHandle target = Open(path, GENERIC_WRITE, OPEN_EXISTING);
  return Opened(target) ? kFileDone : GetLastError();
}

// Temporaries are named "~in", four lower-case hexadecimal digits and ".tmp": an 8.3
// name, so a temporary's path is its folder's plus 12 bytes, whatever the target's
// name. GetTempFileNameA's names have the same shape.
constexpr char kTemporaryPattern[] = "~in????.tmp";
constexpr std::size_t kTemporaryNameLength = sizeof kTemporaryPattern - 1;

bool IsTemporaryName(const char* name) {
  if (std::strlen(name) != kTemporaryNameLength) return false;
  for (std::size_t i = 0; i < kTemporaryNameLength; ++i) {
    char c = name[i];
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (kTemporaryPattern[i] == '?' ? !hex : c != kTemporaryPattern[i]) return false;
  }
  return true;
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
// other write fails and its target stays as it was.
void RemoveLeftTemporaries(const char* path) {
  OwnedText pattern = BesideTarget(path, kTemporaryPattern);
  WIN32_FIND_DATAA found;
  HANDLE first = FindFirstFileA(pattern.get(), &found);
  if (first == INVALID_HANDLE_VALUE) return;
  UniqueSearch search(first);
  do {
    // The pattern's wildcards are looser than the names made here: the name decides.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !IsTemporaryName(found.cFileName)) continue;
    OwnedText leftover = BesideTarget(path, found.cFileName);
    if (lstrcmpiA(leftover.get(), path) != 0) DeleteFileA(leftover.get());
  } while (FindNextFileA(search.get(), &found));
}

// A new file beside the target, created exclusively. The numbers are tried from this
// process's identifier on, so that two installers rarely meet; a name in use is passed
// over.
FileError CreateTemporary(const char* path, OwnedText& name, UniqueHandle& file) {
  DWORD error = ERROR_FILE_EXISTS;
  unsigned number = GetCurrentProcessId();
  for (unsigned attempt = 0; attempt <= 0xFFFF && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
       ++attempt) {
    char own[kTemporaryNameLength + 1];
    wsprintfA(own, "~in%04x.tmp", (number + attempt) & 0xFFFF);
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
  FileError MakeDirectory(const char* path) override {
    if (CreateDirectoryA(path, nullptr)) return kFileDone;
    DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return error;
    DWORD attributes = GetFileAttributesA(path);
    bool directory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return directory ? kFileDone : error;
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
    if (error == kFileDone &&
        !MoveFileExA(name.get(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      error = GetLastError();
    if (error != kFileDone) DeleteFileA(name.get());
    return error;
  }

  // The system's own words, in the user's language, without the line end it adds.
  Text DescribeError(FileError error) override {
    char* message = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<char*>(&message), 0, nullptr);
    std::unique_ptr<char, LocalFreer> owned(message);
    while (length > 0 && (message[length - 1] == '\r' || message[length - 1] == '\n' || message[length - 1] == ' '))
      --length;
    return length == 0 ? nullptr : CopyText(message, length);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static SystemFileSystemImpl fileSystem;
  return fileSystem;
}
