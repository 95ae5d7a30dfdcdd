// The names of the temporaries that a replace writes beside its target.
#include "install/temporary_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TemporaryName, IsTheTildeInFourLowerCaseHexadecimalDigitsOfTheNumbersLowBitsAndTmp) {
  const struct {
    unsigned number;
    const char* name;
  } cases[] = {
      {0, "~in0000.tmp"}, {0x1a2b, "~in1a2b.tmp"}, {0xbeef, "~inbeef.tmp"}, {0xffff, "~inffff.tmp"},
      {0x10000, "~in0000.tmp"}, {0x12345678, "~in5678.tmp"}, {0x9a09, "~in9a09.tmp"},
  };
  for (const auto& c : cases) {
    // Whatever the buffer held before, the name ends where it should.
    TemporaryName name;
    std::memset(name, 'x', sizeof name);
    MakeTemporaryName(c.number, name);
    EXPECT_STREQ(name, c.name) << c.number;
    EXPECT_TRUE(IsTemporaryName(name)) << name;
  }
}

TEST(TemporaryName, OnlyTheNamesMadeSoCountInBytesAndInUtf16Alike) {
  const struct {
    const char* name;
    const char16_t* wide;
    bool temporary;
  } cases[] = {
      {"~in0000.tmp", u"~in0000.tmp", true},
      {"~inbeef.tmp", u"~inbeef.tmp", true},
      {"~in9f0a.tmp", u"~in9f0a.tmp", true},  // the ends of both ranges
      {"~in/000.tmp", u"~in/000.tmp", false},  // the units beside them
      {"~in:000.tmp", u"~in:000.tmp", false},
      {"~in`000.tmp", u"~in`000.tmp", false},
      {"~ing000.tmp", u"~ing000.tmp", false},
      {"~IN0001.TMP", u"~IN0001.TMP", false},  // case counts
      {"~in00A1.tmp", u"~in00A1.tmp", false},
      {"~in01.tmp", u"~in01.tmp", false},
      {"~inxyz1.tmp", u"~inxyz1.tmp", false},
      {"a~in0002.tmp", u"a~in0002.tmp", false},
      {"~in0003.tmp.keep", u"~in0003.tmp.keep", false},
      {"~in0004.tmpx", u"~in0004.tmpx", false},
      {"~in????.tmp", u"~in????.tmp", false},  // the pattern is no name
      {"", u"", false},
      {"~in", u"~in", false},
      {"~in\xA3\xB0" "000.tmp", u"~in\uFF10000.tmp", false},  // a full-width digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
    EXPECT_EQ(IsTemporaryName(c.wide), c.temporary) << c.name;
  }
}
