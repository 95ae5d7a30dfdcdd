// A GBK text as UTF-16 for the Unicode calls, converted with code page 936 named, never
// the system's, so that a name means the same whatever the system's code page is.
#pragma once
#include "ui/text.h"

// Owned, on the text heap; the absent text gives the empty one.
class WideText {
 public:
  explicit WideText(const char* gbk);
  ~WideText() { ReleaseText(bytes_); }
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  const wchar_t* get() const { return reinterpret_cast<const wchar_t*>(bytes_); }

 private:
  Text bytes_;
};
