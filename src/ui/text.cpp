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

// Digits are written backwards from the end of the buffer: 305 stores 5, 0, 3 and returns the
// address of the 3. The do-while makes 0 give one digit.
const char* FormatDecimal(std::size_t value, DecimalDigits& digits) {
  char* first = digits + sizeof digits - 1;
  *first = '\0';
  do *--first = static_cast<char>('0' + value % 10);
  while ((value /= 10) != 0);
  return first;
}

std::size_t FolderLength(const char* path) {
  std::size_t last = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i)
    if (path[i] == '\\') last = i;
  return last;
}

bool IsUtf8(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text == nullptr ? "" : text);
  while (*p != 0) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    // The trail bytes that may follow the lead, the first one's range narrowed where a
    // wider one would give an overlong form, a surrogate or a number past U+10FFFF.
    std::size_t trail = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Byte by byte: the terminating zero is no trail byte, so nothing past it is read.
    if (p[1] < low || p[1] > high) return false;
    for (std::size_t i = 2; i <= trail; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += trail + 1;
  }
  return true;
}

OwnedText WithoutBlanksAround(const char* text) {
  static const char kIdeographicSpace[] = "\xE3\x80\x80";
  const char* t = text == nullptr ? "" : text;
  std::size_t begin = 0, end = std::strlen(t);
  for (;;) {
    if (begin < end && t[begin] == ' ') {
      ++begin;
    } else if (end - begin >= 3 && std::memcmp(t + begin, kIdeographicSpace, 3) == 0) {
      begin += 3;
    } else {
      break;
    }
  }
  for (;;) {
    if (end > begin && t[end - 1] == ' ') {
      --end;
    } else if (end - begin >= 3 && std::memcmp(t + end - 3, kIdeographicSpace, 3) == 0) {
      end -= 3;
    } else {
      break;
    }
  }
  return OwnedText{CopyText(t + begin, end - begin)};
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
