// The conversions between the program's GBK and the system's UTF-16, through the
// system's own conversion calls, under whatever code page this run has.
#include "ui/wide_text_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ui/layout.h"
#include "win32/wide_text_cases.h"

namespace {
using namespace wide_text_cases;

// Copies unit by unit because wchar_t and char16_t are distinct types; a surrogate pair stays two
// units and a lone surrogate passes through unchanged.
std::u16string Units(const wchar_t* wide, std::size_t length) {
  std::u16string units;
  for (std::size_t i = 0; i < length; ++i) units += static_cast<char16_t>(wide[i]);
  return units;
}

std::u16string ToWide(const char* gbk) {
  WideText wide(gbk);
  // The length leaves out the terminator, so the zero must sit exactly at that index.
  EXPECT_EQ(wide.get()[wide.length()], L'\0');
  return Units(wide.get(), wide.length());
}

struct Converted {
  std::string gbk;
  bool lossy;
};

Converted ToGbk(const std::u16string& units) {
  std::wstring wide(units.begin(), units.end());
  // Starts as true, so a conversion that never writes the flag fails the tests that expect an
  // exact result.
  bool lossy = true;
  OwnedText gbk{GbkFromWide(wide.data(), wide.size(), &lossy)};
  return {gbk.get(), lossy};
}

// Bytes as hexadecimal, so that a failure shows which ones.
std::string Hex(const std::string& bytes) {
  std::string hex;
  // The unsigned type matters: as a negative char, a byte such as 0xB0 would index before the
  // digits. High half first, it gives "B0 ".
  for (unsigned char c : bytes) hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15], hex += ' ';
  return hex;
}
}  // namespace

TEST(WideText, TheProgramsTextsAndTheEdgesOfGbkConvertExactlyBothWays) {
  for (const BothWays& c : kBothWays) {
    EXPECT_TRUE(ToWide(c.gbk) == c.wide) << c.what;
    // Starts from the table's UTF-16, not from the result above, so errors in the two directions
    // cannot cancel out.
    Converted back = ToGbk(c.wide);
    EXPECT_EQ(Hex(back.gbk), Hex(c.gbk)) << c.what;
    EXPECT_FALSE(back.lossy) << c.what;
  }
}

TEST(WideText, EveryTextOfTheLayoutComesBackAsItWas) {
  auto expectRoundTrip = [](const char* text) {
    Converted back = ToGbk(ToWide(text));
    // A null text converts to an empty one, so it comes back as "" and not as null.
    EXPECT_EQ(back.gbk, text == nullptr ? "" : text);
    EXPECT_FALSE(back.lossy) << text;
  };
  for (const ControlRow& row : kControls) expectRoundTrip(row.text);
  expectRoundTrip(kInstallerWindowLayout.title);
  expectRoundTrip(kFontFace);
}

TEST(WideText, AByteThatBeginsNoCharacterBecomesTheReplacement) {
  // For example, 81 30 C0 C0 gives three units: "?" for 81, then "0", then one character from C0
  // C0.
  for (const NotGbk& c : kNotGbk) EXPECT_TRUE(ToWide(c.gbk) == c.wide) << c.what;
  EXPECT_TRUE(ToWide(nullptr).empty()) << "the absent text";
}

TEST(WideText, ACharacterGbkCannotHoldBecomesTheReplacementAndIsSaidSo) {
  for (const NotInGbk& c : kNotInGbk) {
    Converted gbk = ToGbk(c.wide);
    EXPECT_EQ(Hex(gbk.gbk), Hex(c.gbk)) << c.what;
    EXPECT_TRUE(gbk.lossy) << c.what;
  }
}

TEST(WideText, IntoAFixedArrayOnlyWholeCharactersAreKept) {
  const struct {
    const char* what;
    const char* gbk;
    std::size_t capacity;
    const char16_t* wide;
  } cases[] = {
      {"room for three of five", "鹭汀浏览器", 3, u"鹭汀浏"},
      {"room for all", "鹭汀浏览器", 5, u"鹭汀浏览器"},
      {"room for none", "鹭汀", 0, u""},
      {"a lone lead byte cut off", "a\xB0", 1, u"a"},
      {"a byte that begins nothing, cut to fit", "\xFF\xFF\xFF", 2, u"??"},
  };
  for (const auto& c : cases) {
    // Capacity counts units without the terminator: the largest case, 5, writes up to out[5]. With
    // capacity 3, three characters are kept and out[3] is zero.
    wchar_t out[8];
    std::size_t length = WideFromGbk(c.gbk, TextLength(c.gbk), out, c.capacity);
    EXPECT_TRUE(Units(out, length) == c.wide) << c.what;
    EXPECT_EQ(out[length], L'\0') << c.what;
  }
  wchar_t face[LF_FACESIZE];
  // The result counts UTF-16 units, not GBK bytes.
  EXPECT_EQ(WideFromGbk(kFontFace, face), 4u);
}
