// Texts: UTF-8 bytes ended by one zero byte. A null pointer is the absent text,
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

// Bytes before the last "\" of a path, 0 when it has none. Every byte of a character
// beyond ASCII is 0x80 or more in UTF-8, so each "\" byte is a separator.
std::size_t FolderLength(const char* path);

// Whether the text is well-formed UTF-8 (the absent text is). A text read from Windows
// that held a lone surrogate, which UTF-8 cannot hold, keeps it in the three bytes that
// UTF-8's rule would give it, ED A0..BF 80..BF: the text is then not UTF-8, so that it
// shows as it was and yet names no file.
bool IsUtf8(const char* text);

// A new text: `text` without the blanks (spaces and ideographic spaces, U+3000) at its
// start and its end; never absent.
OwnedText WithoutBlanksAround(const char* text);

// Room for the decimal digits of any size and their terminating zero.
using DecimalDigits = char[24];
// Writes `value` in decimal at the end of `digits` and gives its first digit. Allocates
// nothing, so that the fatal path may use it.
const char* FormatDecimal(std::size_t value, DecimalDigits& digits);

