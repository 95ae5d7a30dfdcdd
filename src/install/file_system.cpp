#include "install/file_system.h"

#include <utility>

FileError CheckExistingDirectory(const char* path) {
  FileSystem* bound = Seam<FileSystem>::Bound();
  if (bound == nullptr) return kNoFileSystem;
  return IsUtf8(path) ? bound->CheckExistingDirectory(path == nullptr ? "" : path) : kFileDone;
}

FileError CreateOneDirectory(const char* path) {
  FileSystem* bound = Seam<FileSystem>::Bound();
  if (bound == nullptr) return kNoFileSystem;
  return IsUtf8(path) ? bound->MakeDirectory(path == nullptr ? "" : path) : kUnrepresentableName;
}

FileError WriteWholeFile(const char* path, FileContent& content) {
  FileSystem* bound = Seam<FileSystem>::Bound();
  if (bound == nullptr) return kNoFileSystem;
  return IsUtf8(path) ? bound->ReplaceFile(path == nullptr ? "" : path, content) : kUnrepresentableName;
}

FileError WriteWholeFile(const char* path, ByteSequence data) {
  WholeBytes content{data};
  return WriteWholeFile(path, content);
}

OwnedText FileErrorReason(FileError error) {
  if (error == kPayloadDamaged) return ConcatText({"安装程序已损坏，请重新下载。"});
  if (error == kDirectoryIsLink) return ConcatText({"它是指向别处的链接。"});
  if (error == kDirectoryOfAnotherOwner) return ConcatText({"它属于其他用户。"});
  if (error == kUnrepresentableName) return ConcatText({"路径中有无法使用的字符（不成对的代理项）。"});
  FileSystem* bound = Seam<FileSystem>::Bound();
  OwnedText reason{bound == nullptr ? nullptr : bound->DescribeError(error)};
  return reason.absent() ? NumberedFileError(error) : std::move(reason);
}

OwnedText NumberedFileError(FileError error) {
  DecimalDigits digits;
  return ConcatText({"错误 ", FormatDecimal(error, digits)});
}
