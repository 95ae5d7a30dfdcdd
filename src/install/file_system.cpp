#include "install/file_system.h"

#include <utility>

FileError CheckExistingDirectory(const char* path) {
  FileSystem* bound = Seam<FileSystem>::Bound();
  return bound == nullptr ? kNoFileSystem : bound->CheckExistingDirectory(path == nullptr ? "" : path);
}

FileError CreateOneDirectory(const char* path) {
  FileSystem* bound = Seam<FileSystem>::Bound();
  return bound == nullptr ? kNoFileSystem : bound->MakeDirectory(path == nullptr ? "" : path);
}

FileError WriteWholeFile(const char* path, FileContent& content) {
  FileSystem* bound = Seam<FileSystem>::Bound();
  return bound == nullptr ? kNoFileSystem : bound->ReplaceFile(path == nullptr ? "" : path, content);
}

FileError WriteWholeFile(const char* path, ByteSequence data) {
  WholeBytes content{data};
  return WriteWholeFile(path, content);
}

OwnedText FileErrorReason(FileError error) {
  if (error == kPayloadDamaged) return ConcatText({"安装程序已损坏，请重新下载。"});
  if (error == kDirectoryIsLink) return ConcatText({"它是指向别处的链接。"});
  if (error == kDirectoryOfAnotherOwner) return ConcatText({"它属于其他用户。"});
  FileSystem* bound = Seam<FileSystem>::Bound();
  OwnedText reason{bound == nullptr ? nullptr : bound->DescribeError(error)};
  return reason.absent() ? NumberedFileError(error) : std::move(reason);
}

OwnedText NumberedFileError(FileError error) {
  DecimalDigits digits;
  return ConcatText({"错误 ", FormatDecimal(error, digits)});
}
