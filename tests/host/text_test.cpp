#include "ui/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text_release_probe.h"

TEST(Encoding, NarrowLiteralsAreUtf8) {
  // "鹭汀浏览器" in UTF-8: three bytes a character.
  const unsigned char expected[] = {0xE9, 0xB9, 0xAD, 0xE6, 0xB1, 0x80, 0xE6, 0xB5,
                                    0x8F, 0xE8, 0xA7, 0x88, 0xE5, 0x99, 0xA8, 0};
  EXPECT_EQ(std::memcmp("鹭汀浏览器", expected, sizeof expected), 0);
  EXPECT_EQ(sizeof("下一步"), 10u);
}

TEST(Texts, ConcatJoinsInOrderAndNeverGivesTheAbsentText) {
  OwnedText joined = ConcatText({"C:\\Program Files", "\\鹭汀浏览器"});
  EXPECT_STREQ(joined.get(), "C:\\Program Files\\鹭汀浏览器");

  OwnedText empty = ConcatText({"", ""});
  ASSERT_NE(empty.get(), nullptr);
  EXPECT_STREQ(empty.get(), "");

  OwnedText absent = ConcatText({nullptr, "\\鹭汀浏览器"});
  EXPECT_STREQ(absent.get(), "\\鹭汀浏览器");
}

TEST(Texts, CopyHoldsExactlyTheBytesAskedFor) {
  const struct {
    const char* bytes;
    std::size_t length;
    const char* copy;
  } cases[] = {{"", 0, ""}, {"x", 1, "x"}, {"xy", 1, "x"}, {"鹭\\", 4, "鹭\\"}, {"完成", 6, "完成"}, {"完成", 3, "完"}};
  for (const auto& c : cases) {
    OwnedText copy{CopyText(c.bytes, c.length)};
    EXPECT_STREQ(copy.get(), c.copy) << c.length;
  }
}

TEST(Texts, ReleaseLeavesAbsentAndConstantTextsAlone) {
  const char* literal = "下一步";
  static const char constant[] = "完成";
  for (const char* text : {static_cast<const char*>(nullptr), literal, constant}) {
    ReleaseText(text);
    EXPECT_EQ(TimesReleased(text), 0) << (text == nullptr ? "(absent)" : text);
  }

  // A text of the heap does go back, once.
  Text allocated = CopyText("完成", 6);
  int before = TimesReleased(allocated);
  ReleaseText(allocated);
  EXPECT_EQ(TimesReleased(allocated), before + 1);
}

// Each text lies in a buffer that goes on past its zero with a separator, "x", a lead
// byte and a separator: a scan that read past the zero would find them.
std::string InBuffer(const std::string& text) { return text + std::string("\0\\x\xE9\\", 5); }

TEST(Texts, FolderIsEverythingBeforeTheLastSeparatorWhateverTheCharacters) {
  struct {
    const char* what;
    std::string path;
    std::size_t length;
  } const cases[] = {
      {"ASCII", "C:\\Downloads\\installer.exe", 12},
      {"no separator", "installer.exe", 0},
      {"3-byte CJK before the separator", "C:\\鹭汀\\setup.exe", 9},
      {"a separator right after a 3-byte character", "鹭\\x", 3},
      {"4-byte emoji", "C:\\\xF0\x9F\x98\x80\\a", 7},
      {"2-byte Latin", "C:\\J\xC3\xB6rg\\a", 8},
      {"Hangul whose lead is ED", "C:\\\xED\x95\x9C\\a", 6},
      {"a sequence cut off at the end of the buffer", "C:\\a\\\xE9\xB9", 4},
      {"a lone lead byte at the end", "C:\\a\\\xF0", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderLength(InBuffer(c.path).c_str()), c.length) << c.what;
}

TEST(Texts, Utf8IsWhatTheRuleAllowsAndNothingElse) {
  struct {
    const char* what;
    std::string text;
    bool utf8;
  } const cases[] = {
      {"the empty text", "", true},
      {"ASCII", "C:\\Program Files", true},
      {"2-byte Latin", "J\xC3\xB6rg Stra\xC3\x9F" "e", true},
      {"3-byte CJK", "鹭汀浏览器", true},
      {"Hangul up to U+D7FF, whose lead is ED", "\xED\x95\x9C\xED\x9F\xBF", true},
      {"4-byte emoji", "\xF0\x9F\x98\x80", true},
      {"the last character, U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"a combining accent", "e\xCC\x81", true},
      {"U+FFFD itself is a character", "\xEF\xBF\xBD", true},
      {"a lone high surrogate as kept", "a\xED\xA0\x80" "b", false},
      {"a lone low surrogate as kept", "\xED\xBF\xBF", false},
      {"a trail byte alone", "\x80", false},
      {"an overlong \"/\"", "\xC0\xAF", false},
      {"an overlong 3-byte form", "\xE0\x9F\xBF", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5 and above begin nothing", "\xF5\x80\x80\x80", false},
      {"a 3-byte character cut off at the end of the buffer", "a\xE9\xB9", false},
      {"a 4-byte character cut off at the end of the buffer", "\xF0\x9F\x98", false},
      {"a lead byte before ASCII", "\xE9" "a\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(InBuffer(c.text).c_str()), c.utf8) << c.what;
  EXPECT_TRUE(IsUtf8(nullptr)) << "the absent text";
}

TEST(Texts, BlanksAroundATextAreDroppedAndNothingElse) {
  struct {
    const char* what;
    const char* text;
    const char* without;
  } const cases[] = {
      {"none", "C:\\apps", "C:\\apps"},
      {"spaces at both ends", "  C:\\apps ", "C:\\apps"},
      {"ideographic spaces", "\xE3\x80\x80" "C:\\apps\xE3\x80\x80\xE3\x80\x80", "C:\\apps"},
      {"both kinds mixed", " \xE3\x80\x80 C:\\apps \xE3\x80\x80 ", "C:\\apps"},
      {"blanks inside stay", " C:\\my apps\xE3\x80\x80x ", "C:\\my apps\xE3\x80\x80x"},
      {"a blank before a separator inside stays", "C:\\apps \\x", "C:\\apps \\x"},
      {"trailing dots stay", "C:\\apps. ", "C:\\apps."},
      {"a tab is no blank here", "\tC:\\apps\t", "\tC:\\apps\t"},
      {"a character that ends in 80 80 is no ideographic space", "\xE4\x80\x80", "\xE4\x80\x80"},
      {"blanks alone", " \xE3\x80\x80 ", ""},
      {"the empty text", "", ""},
  };
  for (const auto& c : cases) {
    OwnedText without = WithoutBlanksAround(c.text);
    ASSERT_NE(without.get(), nullptr) << c.what;
    EXPECT_STREQ(without.get(), c.without) << c.what;
  }
  OwnedText absent = WithoutBlanksAround(nullptr);
  EXPECT_STREQ(absent.get(), "");
}
