// What the installation needs from the file system: one directory level, and a file
// written whole or not at all. Each operation gives the system's error number, so the
// installation can say which step failed and why.
#pragma once
#include <cstdint>

#include "ui/embedded.h"
#include "ui/seam.h"
#include "ui/text.h"

// 0 when the operation succeeded, else the system's error number.
using FileError = std::uint32_t;
inline constexpr FileError kFileDone = 0;
// What an unbound file system gives: the system's "device is not ready".
inline constexpr FileError kNoFileSystem = 21;
// A payload whose bytes fail their checksum. Bit 29 marks the program's own error
// numbers: the system sets it on none of its own.
inline constexpr FileError kPayloadDamaged = 0x20000001;
// An existing directory that an elevated installation does not use
// (install/existing_directory.h): a reparse point, or one of another user's.
inline constexpr FileError kDirectoryIsLink = 0x20000002;
inline constexpr FileError kDirectoryOfAnotherOwner = 0x20000003;
// A path that is not UTF-8: it holds a lone surrogate, which no UTF-8 can name, so the
// program refuses it rather than name another file.
inline constexpr FileError kUnrepresentableName = 0x20000004;
// What a content gives when it cannot have the memory it needs: the system's "not
// enough memory".
inline constexpr FileError kNotEnoughMemory = 8;

// A file's content as the file system takes it: one piece after another.
class FileContent {
 public:
  // kFileDone with the next piece in `piece`, valid until the next call, or with an
  // empty piece once the content is whole and sound. Any other result says why the
  // content cannot be had, and the file must stay as it was.
  virtual FileError Next(ByteSequence& piece) = 0;

 protected:
  ~FileContent() = default;
};

// Bytes as they lie, in one piece: written with one call, straight from where they are.
class WholeBytes final : public FileContent {
 public:
  explicit WholeBytes(ByteSequence bytes) : rest_(bytes) {}
  FileError Next(ByteSequence& piece) override {
    piece = rest_;
    rest_ = {nullptr, 0};
    return kFileDone;
  }

 private:
  ByteSequence rest_;
};

class FileSystem {
 public:
  // Whether the installation may use what is at `path` as one of its directories.
  // kFileDone when nothing is there, when it is no directory (MakeDirectory says why),
  // or when the process is not elevated. An elevated process's existing directory gives
  // ExistingDirectoryVerdict's answer (install/existing_directory.h), or the system's
  // error when the directory cannot be looked at.
  virtual FileError CheckExistingDirectory(const char* path) = 0;
  // Creates exactly one directory level, with default security unless the process
  // runs elevated (install/directory_access.h). A directory that is there already
  // counts as made, unless CheckExistingDirectory refuses it, and keeps its own; a file
  // of that name does not.
  virtual FileError MakeDirectory(const char* path) = 0;
  // Puts every piece of `content` in place as the whole content of `path`, writing each
  // as it comes: an existing file is replaced only once the content ended sound, and on
  // any failure, the content's own included, the file is left exactly as it was (no
  // partial content, no leftover). A read-only target or one held open by anybody stays
  // untouched, and then no piece is asked for.
  virtual FileError ReplaceFile(const char* path, FileContent& content) = 0;
  // The system's reason for `error`, one line with no line break at its end.
  virtual Text DescribeError(FileError error) = 0;

 protected:
  ~FileSystem() = default;
};

// The file system that the operations below act on is bound as Seam<FileSystem>.
// Unbound, every operation fails with kNoFileSystem.

// The real one, in file_system_win32.cpp.
FileSystem& SystemFileSystem();

// A path that is not UTF-8 names nothing that could be there already: it passes the
// check, and making it fails with kUnrepresentableName, reaching no file system.
FileError CheckExistingDirectory(const char* path);
FileError CreateOneDirectory(const char* path);
FileError WriteWholeFile(const char* path, FileContent& content);
FileError WriteWholeFile(const char* path, ByteSequence data);
// Never absent. For kPayloadDamaged it tells the person to download the installer again;
// for kUnrepresentableName it says that the name holds a character that cannot be used.
OwnedText FileErrorReason(FileError error);
// "错误 <number>": the reason when the system has no words for the error.
OwnedText NumberedFileError(FileError error);
