// Texts cross to Windows as UTF-16: the program's UTF-8 texts are converted here, both
// ways, with CP_UTF8 and MB_ERR_INVALID_CHARS, so that the window shows and the files
// are named the same whatever the system's code page is, and any name a user has fits.
#pragma once
#include <cstddef>

#include "ui/text.h"

// What a window shows for a byte that begins no UTF-8 character. Only a window ever
// shows it: a path that is not UTF-8 is refused (WidePath), never given with it.
inline constexpr wchar_t kReplacementCharacter = 0xFFFD;

// Room for `units` UTF-16 units and a terminating zero, on the text heap; given back
// when it goes. A heap that cannot supply it ends the program, as for any text.
class WideBuffer {
 public:
  explicit WideBuffer(std::size_t units);
  ~WideBuffer();
  WideBuffer(WideBuffer&& other) noexcept;
  WideBuffer& operator=(WideBuffer&& other) noexcept;
  WideBuffer(const WideBuffer&) = delete;
  WideBuffer& operator=(const WideBuffer&) = delete;

  wchar_t* data() const { return units_; }
  std::size_t capacity() const { return capacity_; }

 private:
  wchar_t* units_;
  std::size_t capacity_;
};

// A text as UTF-16 for the window system, owned; the absent text gives the empty one. A
// lone surrogate that Utf8FromWide kept comes back as the unit it was; a byte that begins
// no character shows as kReplacementCharacter.
class WideText {
 public:
  explicit WideText(const char* utf8);
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  const wchar_t* get() const { return buffer_.data(); }
  std::size_t length() const { return length_; }

 private:
  WideBuffer buffer_;
  std::size_t length_;
};

// Full paths longer than this many units go to the file calls in the "\\?\" form: without
// the system's long-path setting CreateDirectoryW takes a plain path only up to MAX_PATH
// less the room of an 8.3 name, 248 units with its terminating zero.
inline constexpr std::size_t kLongestPlainPath = 247;

// A path as the file calls take it, owned. Converted only when it is UTF-8 throughout:
// otherwise it is not valid() and get() is the empty path, which names nothing. A path
// whose full form is longer than kLongestPlainPath is given as "\\?\" (or "\\?\UNC\" for
// "\\server\share\...") and that full form, which GetFullPathNameW makes by the rules
// that Windows applies to a plain path (a name's trailing dots and the last name's
// trailing blanks dropped, "." and ".." resolved, "/" read as "\"), so that both forms
// name the same file. A shorter one is given as it is, for Windows to apply them itself.
class WidePath {
 public:
  explicit WidePath(const char* utf8);
  WidePath(const WidePath&) = delete;
  WidePath& operator=(const WidePath&) = delete;

  bool valid() const { return valid_; }
  const wchar_t* get() const { return buffer_.data(); }

 private:
  WideBuffer buffer_;
  bool valid_;
};

// Converts `bytes` bytes of UTF-8 into `out`, which has room for `capacity` units and the
// terminating zero, cut after the last whole character that fits; gives the units
// written. Read as WideText reads. Allocates nothing, so the fatal report may use it.
std::size_t WideFromUtf8(const char* utf8, std::size_t bytes, wchar_t* out, std::size_t capacity);
// A whole text (the absent one as empty) into an array, cut to fit it.
template <std::size_t Units>
std::size_t WideFromUtf8(const char* utf8, wchar_t (&out)[Units]) {
  return WideFromUtf8(utf8, TextLength(utf8), out, Units - 1);
}

// `units` UTF-16 units as a new UTF-8 text (never absent), each character as it is. A
// lone surrogate, which UTF-8 cannot hold, is kept in the three bytes that UTF-8's rule
// gives it (ED A0..BF 80..BF): never a replacement character, so the text shows as it was
// and, not being UTF-8, names no file.
Text Utf8FromWide(const wchar_t* wide, std::size_t units);
