#include "install/file_system.h"

#include <utility>

namespace {
FileSystem* bound = nullptr;
}  // namespace

void BindFileSystem(FileSystem* fileSystem) { bound = fileSystem; }

FileError CreateOneDirectory(const char* path) {
  if (bound == nullptr) return kNoFileSystem;
  return IsUtf8(path) ? bound->MakeDirectory(path == nullptr ? "" : path) : kUnrepresentableName;
}

FileError WriteWholeFile(const char* path, FileContent& content) {
  if (bound == nullptr) return kNoFileSystem;
  return IsUtf8(path) ? bound->ReplaceFile(path == nullptr ? "" : path, content) : kUnrepresentableName;
}

FileError WriteWholeFile(const char* path, ByteSequence data) {
  WholeBytes content{data};
  return WriteWholeFile(path, content);
}

OwnedText FileErrorReason(FileError error) {
  if (error == kPayloadDamaged) return ConcatText({"安装程序已损坏，请重新下载。"});
  if (error == kUnrepresentableName) return ConcatText({"路径中有无法使用的字符（不成对的代理项）。"});
  OwnedText reason{bound == nullptr ? nullptr : bound->DescribeError(error)};
  return reason.absent() ? NumberedFileError(error) : std::move(reason);
}

OwnedText NumberedFileError(FileError error) {
  DecimalDigits digits;
  return ConcatText({"错误 ", FormatDecimal(error, digits)});
}
