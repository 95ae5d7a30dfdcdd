#include "ui/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text_release_probe.h"

TEST(Encoding, NarrowLiteralsAreGbk) {
  // "鹭汀浏览器" in code page 936.
  const unsigned char expected[] = {0xF0, 0xD8, 0xCD, 0xA1, 0xE4, 0xAF, 0xC0, 0xC0, 0xC6, 0xF7, 0};
  EXPECT_EQ(std::memcmp("鹭汀浏览器", expected, sizeof expected), 0);
  EXPECT_EQ(sizeof("下一步"), 7u);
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
  } cases[] = {{"", 0, ""}, {"x", 1, "x"}, {"xy", 1, "x"}, {"\xD5\x5C", 2, "\xD5\x5C"}, {"完成", 4, "完成"}};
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
  Text allocated = CopyText("完成", 4);
  int before = TimesReleased(allocated);
  ReleaseText(allocated);
  EXPECT_EQ(TimesReleased(allocated), before + 1);
}

TEST(Texts, LeadBytesAre0x81To0xFE) {
  const struct {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false},
               {0x81, true},  {0xD5, true},  {0xFE, true},  {0xFF, false}};
  for (const auto& c : cases) EXPECT_EQ(IsLeadByte(c.byte), c.lead) << std::hex << int{c.byte};
}

TEST(Texts, FolderIsEverythingBeforeTheLastSeparatorButNoTrailByte) {
  // Each path lies in a buffer that goes on past its zero with a separator, "x" and a
  // separator: a scan that took a lone lead byte's zero for its trail would find them.
  struct {
    std::string path;
    std::size_t length;
  } const cases[] = {
      {"C:\\Downloads\\installer.exe", 12},
      {"installer.exe", 0},
      // "\xD5\x5C" is one character whose trail byte equals "\".
      {"C:\\a\\\xD5\x5C.exe", 4},
      {"C:\\\xD5\x5C\\setup.exe", 5},
      {"\xD5\x5C\\setup.exe", 2},
      {"\xD5\x5C", 0},
      // A path cut after a lead byte: the lead stands alone.
      {"C:\\a\\\x81", 4},
      {"\x81", 0},
  };
  for (const auto& c : cases) {
    std::string buffer = c.path + std::string("\0\\x\\", 4);
    EXPECT_EQ(FolderLength(buffer.c_str()), c.length) << c.path;
  }
}
