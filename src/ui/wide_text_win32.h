// Texts cross to Windows as UTF-16: the program's GBK texts are converted here, both
// ways, with code page 936 named and never the system's, so that the window shows and
// the files are named the same whatever the system's code page is.
#pragma once
#include <cstddef>

#include "ui/text.h"

// The replacement for what the other side cannot hold: a wildcard, which no file or
// directory name may contain, so a path that holds one fails instead of naming another.
inline constexpr char kReplacementCharacter = '?';

// Room for `units` UTF-16 units and a terminating zero, on the text heap; given back
// when it goes. A heap that cannot supply it ends the program, as for any text.
class WideBuffer {
 public:
  explicit WideBuffer(std::size_t units);
  ~WideBuffer();
  WideBuffer(const WideBuffer&) = delete;
  WideBuffer& operator=(const WideBuffer&) = delete;

  wchar_t* data() const { return units_; }
  std::size_t capacity() const { return capacity_; }

 private:
  wchar_t* units_;
  std::size_t capacity_;
};

// A GBK text as UTF-16, owned; the absent text gives the empty one.
class WideText {
 public:
  explicit WideText(const char* gbk);
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  const wchar_t* get() const { return buffer_.data(); }
  std::size_t length() const { return length_; }

 private:
  WideBuffer buffer_;
  std::size_t length_;
};

// Converts `bytes` bytes of GBK into `out`, which has room for `capacity` units and the
// terminating zero, cut after the last whole character that fits; gives the units
// written. A byte that begins no GBK character, a lone lead byte at the end among them,
// becomes the replacement character. Allocates nothing, so the fatal report may use it.
std::size_t WideFromGbk(const char* gbk, std::size_t bytes, wchar_t* out, std::size_t capacity);
// A whole GBK text (the absent one as empty) into an array, cut to fit it.
template <std::size_t Units>
std::size_t WideFromGbk(const char* gbk, wchar_t (&out)[Units]) {
  return WideFromGbk(gbk, TextLength(gbk), out, Units - 1);
}

// `units` UTF-16 units as a new GBK text (never absent). A character that GBK cannot
// hold becomes the replacement character, never a look-alike: the yen sign, which GBK
// lacks, is not given as the full-width yen, and nothing turns into a "\" or a ":".
// `lossy`, when given, tells whether any character was replaced.
Text GbkFromWide(const wchar_t* wide, std::size_t units, bool* lossy = nullptr);
