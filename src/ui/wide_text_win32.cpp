#include "ui/wide_text_win32.h"

#include <windows.h>

#include <cstring>
#include <utility>

namespace {

// The bytes of the UTF-8 sequence that `lead` begins, 0 for a byte that begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A lone surrogate as Utf8FromWide keeps it.
bool IsKeptSurrogate(const unsigned char* bytes, std::size_t length) {
  return length >= 3 && bytes[0] == 0xED && bytes[1] >= 0xA0 && (bytes[1] & 0xC0) == 0x80 &&
         (bytes[2] & 0xC0) == 0x80;
}

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether the path already names its file the system's own way, "\\?\" or "\\.\".
bool IsDevicePath(const wchar_t* path) {
  return path[0] == L'\\' && path[1] == L'\\' && (path[2] == L'?' || path[2] == L'.') && path[3] == L'\\';
}

}  // namespace

// Two bytes a unit, allocated as a text of one byte less: a text adds its own zero byte.
WideBuffer::WideBuffer(std::size_t units)
    : units_(reinterpret_cast<wchar_t*>(AllocateText(2 * (units + 1) - 1))), capacity_(units) {
  units_[0] = L'\0';
}

WideBuffer::~WideBuffer() { ReleaseText(reinterpret_cast<const char*>(units_)); }

WideBuffer::WideBuffer(WideBuffer&& other) noexcept : units_(other.units_), capacity_(other.capacity_) {
  other.units_ = nullptr;
  other.capacity_ = 0;
}

WideBuffer& WideBuffer::operator=(WideBuffer&& other) noexcept {
  if (this != &other) {
    ReleaseText(reinterpret_cast<const char*>(units_));
    units_ = other.units_;
    capacity_ = other.capacity_;
    other.units_ = nullptr;
    other.capacity_ = 0;
  }
  return *this;
}

// A character is one to four bytes and one or two units, never more units than bytes:
// the bytes are room enough.
WideText::WideText(const char* utf8) : buffer_(TextLength(utf8)), length_(0) {
  length_ = WideFromUtf8(utf8, buffer_.capacity(), buffer_.data(), buffer_.capacity());
}

WidePath::WidePath(const char* utf8) : buffer_(TextLength(utf8)), valid_(false) {
  const std::size_t bytes = buffer_.capacity();
  const int units = bytes == 0 ? 0
                               : MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(bytes),
                                                     buffer_.data(), static_cast<int>(bytes));
  valid_ = bytes == 0 || units > 0;
  buffer_.data()[valid_ ? units : 0] = L'\0';
  if (!valid_ || IsDevicePath(buffer_.data())) return;

  // The full path's units with its terminating zero; 0 when the system cannot make it,
  // and then the path goes as it is, for the call to fail as the system decides.
  const DWORD needed = GetFullPathNameW(buffer_.data(), 0, nullptr, nullptr);
  if (needed == 0 || needed - 1 <= kLongestPlainPath) return;
  WideBuffer full(needed);
  const DWORD length = GetFullPathNameW(buffer_.data(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed || IsDevicePath(full.data())) return;
  // "\\server\share\..." becomes "\\?\UNC\server\share\...", keeping one of its "\".
  const bool unc = full.data()[0] == L'\\' && full.data()[1] == L'\\';
  const wchar_t* prefix = unc ? L"\\\\?\\UNC" : L"\\\\?\\";
  const wchar_t* rest = unc ? full.data() + 1 : full.data();
  const std::size_t prefixLength = unc ? 7 : 4, restLength = length - (unc ? 1 : 0);
  WideBuffer prefixed(prefixLength + restLength);
  std::memcpy(prefixed.data(), prefix, prefixLength * sizeof(wchar_t));
  std::memcpy(prefixed.data() + prefixLength, rest, (restLength + 1) * sizeof(wchar_t));
  buffer_ = std::move(prefixed);
}

std::size_t WideFromUtf8(const char* utf8, std::size_t bytes, wchar_t* out, std::size_t capacity) {
  std::size_t written = 0;
  if (bytes != 0 && bytes <= capacity) {
    int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(bytes), out,
                                    static_cast<int>(capacity));
    if (units > 0) written = static_cast<std::size_t>(units);
  }
  // Not UTF-8 throughout, or cut to fit: one character at a time.
  if (written == 0) {
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    for (std::size_t i = 0; i < bytes;) {
      std::size_t size = SequenceLength(text[i]);
      if (size > bytes - i) size = 0;  // cut off at the end: begins nothing whole
      const std::size_t units = size == 4 ? 2 : 1;
      if (written + units > capacity) break;
      if (size != 0 && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8 + i, static_cast<int>(size),
                                           out + written, static_cast<int>(units)) == static_cast<int>(units)) {
        written += units;
        i += size;
      } else if (IsKeptSurrogate(text + i, bytes - i)) {
        out[written++] = static_cast<wchar_t>(((text[i] & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) |
                                              (text[i + 2] & 0x3F));
        i += 3;
      } else {
        out[written++] = kReplacementCharacter;
        ++i;  // what follows a byte that began nothing is read afresh
      }
    }
  }
  out[written] = L'\0';
  return written;
}

// A unit is at most three bytes, and a pair of units four.
Text Utf8FromWide(const wchar_t* wide, std::size_t units) {
  Text utf8 = AllocateText(3 * units);
  int bytes = units == 0 ? 0
                         : WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, static_cast<int>(units), utf8,
                                               static_cast<int>(3 * units), nullptr, nullptr);
  if (bytes == 0 && units != 0) {
    // A lone surrogate among them: one character at a time.
    std::size_t at = 0;
    for (std::size_t i = 0; i < units;) {
      const std::size_t size = IsHighSurrogate(wide[i]) && i + 1 < units && IsLowSurrogate(wide[i + 1]) ? 2 : 1;
      const bool lone = size == 1 && (IsHighSurrogate(wide[i]) || IsLowSurrogate(wide[i]));
      if (lone) {
        const unsigned unit = static_cast<unsigned>(wide[i]);
        utf8[at++] = static_cast<char>(0xE0 | (unit >> 12));
        utf8[at++] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        utf8[at++] = static_cast<char>(0x80 | (unit & 0x3F));
      } else {
        const int made = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide + i, static_cast<int>(size),
                                             utf8 + at, static_cast<int>(3 * size), nullptr, nullptr);
        at += static_cast<std::size_t>(made > 0 ? made : 0);
      }
      i += size;
    }
    bytes = static_cast<int>(at);
  }
  utf8[bytes] = '\0';
  return utf8;
}
