// The file-system operations on the real system, through the ANSI calls.
#include <windows.h>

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

// A new file beside the target, created exclusively. Its name joins the target's, this
// process's identifier and a number; a name left by an earlier process that bore the
// same identifier is passed over.
FileError CreateTemporary(const char* path, OwnedText& name, UniqueHandle& file) {
  DWORD error = ERROR_FILE_EXISTS;
  for (unsigned attempt = 0; attempt < 100 && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
       ++attempt) {
    char suffix[32];
    wsprintfA(suffix, "~%lx-%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()), attempt);  // fits 32
    name = OwnedText{ConcatText({path, suffix})};
    file = Open(name.get(), GENERIC_WRITE, CREATE_NEW);
    if (Opened(file)) return kFileDone;
    error = GetLastError();
  }
  return error;
}

// One write call of the whole length, straight from where the bytes lie, then the
// content is forced to the disk before the file can take the target's place.
FileError WriteAll(HANDLE file, ByteSequence data) {
  if (data.length != 0) {
    DWORD written = 0;
    if (!WriteFile(file, data.bytes, static_cast<DWORD>(data.length), &written, nullptr)) return GetLastError();
    if (written != data.length) return ERROR_DISK_FULL;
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
  // the disk fills or the process is ended midway.
  FileError ReplaceFile(const char* path, ByteSequence data) override {
    if (FileError error = TargetReplaceable(path); error != kFileDone) return error;
    OwnedText name;
    UniqueHandle temporary;
    if (FileError error = CreateTemporary(path, name, temporary); error != kFileDone) return error;

    FileError error = WriteAll(temporary.get(), data);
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
