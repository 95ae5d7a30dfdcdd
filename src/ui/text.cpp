#include "ui/text.h"

#include <cstring>

#include "ui/fatal_error.h"
#include "ui/text_heap.h"

namespace {
// The message of a failed allocation, built by hand: the fatal path must not allocate,
// and a printf would bring its whole runtime into the program.
void ReportOutOfMemory(std::size_t bytes) {
  DecimalDigits digits;
  char message[96] = "内存不足：无法分配 ";
  std::strcat(message, FormatDecimal(bytes, digits));
  std::strcat(message, " 字节的文本。");
  ReportFatalError(message);
}
}  // namespace

const char* FormatDecimal(std::size_t value, DecimalDigits& digits) {
  char* first = digits + sizeof digits - 1;
  *first = '\0';
  do *--first = static_cast<char>('0' + value % 10);
  while ((value /= 10) != 0);
  return first;
}

std::size_t FolderLength(const char* path) {
  std::size_t last = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i) {
    if (path[i] == '\\') {
      last = i;
    } else if (IsLeadByte(static_cast<unsigned char>(path[i])) && path[i + 1] != '\0') {
      ++i;
    }
  }
  return last;
}

Text AllocateText(std::size_t length) {
  std::size_t bytes = length + 1;
  TextHeap* heap = Seam<TextHeap>::Bound();
  char* text = bytes == 0 || heap == nullptr ? nullptr : static_cast<char*>(heap->Allocate(bytes));
  if (text == nullptr) ReportOutOfMemory(bytes);
  text[length] = '\0';
  return text;
}

Text CopyText(const char* bytes, std::size_t length) {
  Text text = AllocateText(length);
  if (length != 0) std::memcpy(text, bytes, length);
  return text;
}

std::size_t TextLength(const char* text) { return text == nullptr ? 0 : std::strlen(text); }

OwnedText ConcatText(std::initializer_list<const char*> texts) {
  std::size_t total = 0;
  for (const char* t : texts) total += TextLength(t);
  Text joined = AllocateText(total);
  char* end = joined;
  for (const char* t : texts) {
    std::size_t length = TextLength(t);
    if (length != 0) std::memcpy(end, t, length);
    end += length;
  }
  return OwnedText{joined};
}

void ReleaseText(const char* text) {
  TextHeap* heap = Seam<TextHeap>::Bound();
  if (text == nullptr || heap == nullptr || heap->InProgramImage(text)) return;
  heap->Free(const_cast<char*>(text));
}
