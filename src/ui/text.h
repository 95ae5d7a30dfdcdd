// Texts: GBK bytes ended by one zero byte. A null pointer is the absent text,
// which counts as empty wherever a text is accepted.
#pragma once
#include <cstddef>
#include <initializer_list>

using Text = char*;

// Gives a text back to the text heap; the absent text and constant texts are left alone.
void ReleaseText(const char* text);

// Owns a text of the text heap and releases it when it goes.
class OwnedText {
 public:
  explicit OwnedText(Text text = nullptr) : text_(text) {}
  ~OwnedText() { ReleaseText(text_); }
  OwnedText(OwnedText&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  OwnedText& operator=(OwnedText&& other) noexcept {
    if (this != &other) {
      ReleaseText(text_);
      text_ = other.text_;
      other.text_ = nullptr;
    }
    return *this;
  }
  OwnedText(const OwnedText&) = delete;
  OwnedText& operator=(const OwnedText&) = delete;

  const char* get() const { return text_; }
  bool absent() const { return text_ == nullptr; }

 private:
  Text text_;
};

// Joins the texts into a new text on the text heap; never absent.
OwnedText ConcatText(std::initializer_list<const char*> texts);
// A new text holding a copy of `length` bytes; for operations that read texts in.
Text CopyText(const char* bytes, std::size_t length);
// An uninitialised text of `length` bytes plus the terminating zero.
Text AllocateText(std::size_t length);

std::size_t TextLength(const char* text);

// Whether `c` opens a double-byte character of code page 936; one trail byte follows.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// Bytes before the last "\" of a GBK path, 0 when it has none. A trail byte of a
// double-byte character can equal "\" and is never taken for a separator.
std::size_t FolderLength(const char* path);

// Room for the decimal digits of any size and their terminating zero.
using DecimalDigits = char[24];
// Writes `value` in decimal at the end of `digits` and gives its first digit. Allocates
// nothing, so that the fatal path may use it.
const char* FormatDecimal(std::size_t value, DecimalDigits& digits);

