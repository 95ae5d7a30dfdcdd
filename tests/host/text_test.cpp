#include "ui/text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "text_release_probe.h"

TEST(Encoding, NarrowLiteralsAreGbk) {
  // "鹭汀浏览器" in code page 936.
  const unsigned char expected[] = {0xF0, 0xD8, 0xCD, 0xA1, 0xE4, 0xAF, 0xC0, 0xC0, 0xC6, 0xF7, 0};
  EXPECT_EQ(std::memcmp("鹭汀浏览器", expected, sizeof expected), 0);
  EXPECT_EQ(sizeof("下一步"), 7u);
}

TEST(Texts, ConcatJoinsInOrderAndNeverGivesTheAbsentText) {
  OwnedText joined{ConcatText({"C:\\Program Files", "\\鹭汀浏览器"})};
  EXPECT_STREQ(joined.get(), "C:\\Program Files\\鹭汀浏览器");

  OwnedText empty{ConcatText({"", ""})};
  ASSERT_NE(empty.get(), nullptr);
  EXPECT_STREQ(empty.get(), "");

  OwnedText absent{ConcatText({nullptr, "\\鹭汀浏览器"})};
  EXPECT_STREQ(absent.get(), "\\鹭汀浏览器");
}

TEST(Texts, ReleaseLeavesAbsentAndConstantTextsAlone) {
  const char* literal = "下一步";
  static const char constant[] = "完成";
  for (const char* text : {static_cast<const char*>(nullptr), literal, constant}) {
    ReleaseText(text);
    EXPECT_EQ(TimesReleased(text), 0) << (text == nullptr ? "(absent)" : text);
  }

  // A text of the heap does go back, once.
  Text allocated = ConcatText({"完成"});
  int before = TimesReleased(allocated);
  ReleaseText(allocated);
  EXPECT_EQ(TimesReleased(allocated), before + 1);
}

TEST(Texts, FolderIsEverythingBeforeTheLastSeparatorButNoTrailByte) {
  struct {
    const char* path;
    std::size_t length;
  } const cases[] = {
      {"C:\\Downloads\\installer.exe", 12},
      {"installer.exe", 0},
      // "\xD5\x5C" is one character whose trail byte equals "\".
      {"C:\\a\\\xD5\x5C.exe", 4},
      {"C:\\\xD5\x5C\\setup.exe", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderLength(c.path), c.length) << c.path;
}
