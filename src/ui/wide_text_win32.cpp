#include "ui/wide_text_win32.h"

#include <windows.h>

namespace {
constexpr UINT kGbk = 936;
// The default character for the conversion, as a string with its terminating zero.
constexpr char kReplacement[] = {kReplacementCharacter, '\0'};
}  // namespace

// Two bytes a unit, allocated as a text of one byte less: a text adds its own zero byte.
WideBuffer::WideBuffer(std::size_t units)
    : units_(reinterpret_cast<wchar_t*>(AllocateText(2 * (units + 1) - 1))), capacity_(units) {
  units_[0] = L'\0';
}

WideBuffer::~WideBuffer() { ReleaseText(reinterpret_cast<const char*>(units_)); }

// A GBK character is one or two bytes and always one UTF-16 unit: the bytes are room enough.
WideText::WideText(const char* gbk) : buffer_(TextLength(gbk)), length_(0) {
  length_ = WideFromGbk(gbk, buffer_.capacity(), buffer_.data(), buffer_.capacity());
}

std::size_t WideFromGbk(const char* gbk, std::size_t bytes, wchar_t* out, std::size_t capacity) {
  std::size_t written = 0;
  if (bytes != 0 && bytes <= capacity) {
    int units = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk, static_cast<int>(bytes), out,
                                    static_cast<int>(capacity));
    if (units > 0) written = static_cast<std::size_t>(units);
  }
  // Not all GBK, or cut to fit: one character at a time.
  if (written == 0) {
    for (std::size_t i = 0; i < bytes && written < capacity; ++written) {
      const std::size_t size = IsLeadByte(static_cast<unsigned char>(gbk[i])) && i + 1 < bytes ? 2 : 1;
      if (MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk + i, static_cast<int>(size), out + written, 1) == 1) {
        i += size;
      } else {
        out[written] = static_cast<wchar_t>(kReplacementCharacter);
        ++i;  // what follows a byte that began nothing is read afresh
      }
    }
  }
  out[written] = L'\0';
  return written;
}

// A UTF-16 unit is at most two GBK bytes; a surrogate becomes one replacement byte.
Text GbkFromWide(const wchar_t* wide, std::size_t units, bool* lossy) {
  Text gbk = AllocateText(2 * units);
  BOOL replaced = FALSE;
  int bytes = units == 0 ? 0
                         : WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(units), gbk,
                                               static_cast<int>(2 * units), kReplacement, &replaced);
  gbk[bytes] = '\0';
  if (lossy != nullptr) *lossy = replaced != FALSE || (bytes == 0 && units != 0);
  return gbk;
}
