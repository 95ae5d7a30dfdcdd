#include "ui/wide_text_win32.h"

#include <windows.h>

WideText::WideText(const char* gbk) {
  const int bytes = static_cast<int>(TextLength(gbk));
  // A GBK character never gives more UTF-16 units than it has bytes.
  bytes_ = AllocateText((static_cast<std::size_t>(bytes) + 1) * sizeof(wchar_t));
  auto* units = reinterpret_cast<wchar_t*>(bytes_);
  const int written = bytes == 0 ? 0 : MultiByteToWideChar(936, 0, gbk, bytes, units, bytes);
  units[written] = L'\0';
}
