// The conversions between the program's UTF-8 and the system's UTF-16, through the
// system's own conversion calls, under whatever code page this run has; and the form in
// which a path reaches the file calls.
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

std::u16string Units(const wchar_t* wide) { return Units(wide, static_cast<std::size_t>(lstrlenW(wide))); }

std::u16string Shown(const char* utf8) {
  WideText wide(utf8);
  EXPECT_EQ(wide.get()[wide.length()], L'\0');
  return Units(wide.get(), wide.length());
}

std::string ToUtf8(const std::u16string& units) {
  std::wstring wide(units.begin(), units.end());
  OwnedText utf8{Utf8FromWide(wide.data(), wide.size())};
  return utf8.get();
}

// Bytes as hexadecimal, so that a failure shows which ones.
std::string Hex(const std::string& bytes) {
  std::string hex;
  for (unsigned char c : bytes) hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15], hex += ' ';
  return hex;
}

bool HoldsReplacement(const wchar_t* path) {
  for (; *path != L'\0'; ++path)
    if (*path == kReplacementCharacter) return true;
  return false;
}
}  // namespace

TEST(WideText, TheProgramsTextsAndAnyNameConvertExactlyBothWays) {
  for (const BothWays& c : kBothWays) {
    EXPECT_TRUE(Shown(c.utf8) == c.wide) << c.what;
    EXPECT_EQ(Hex(ToUtf8(c.wide)), Hex(c.utf8)) << c.what;
    WidePath path(c.utf8);
    EXPECT_TRUE(path.valid()) << c.what;
    EXPECT_TRUE(Units(path.get()) == c.wide) << c.what;
  }
}

TEST(WideText, EveryTextOfTheLayoutComesBackAsItWas) {
  auto expectRoundTrip = [](const char* text) { EXPECT_EQ(ToUtf8(Shown(text)), text == nullptr ? "" : text); };
  for (const ControlRow& row : kControls) expectRoundTrip(row.text);
  expectRoundTrip(kInstallerWindowLayout.title);
  expectRoundTrip(kFontFace);
  EXPECT_TRUE(Shown(nullptr).empty()) << "the absent text";
}

// Read from the system, a lone surrogate is neither lost nor replaced: a window given the
// text back shows the unit it was, and no file call is ever made with it.
TEST(WideText, ALoneSurrogateIsKeptAsItWasAndNamesNoPath) {
  for (const Kept& c : kKept) {
    const std::string bytes = ToUtf8(c.wide);
    EXPECT_EQ(Hex(bytes), Hex(c.bytes)) << c.what;
    EXPECT_FALSE(IsUtf8(bytes.c_str())) << c.what;
    EXPECT_TRUE(Shown(c.bytes) == c.wide) << c.what;
    WidePath path(c.bytes);
    EXPECT_FALSE(path.valid()) << c.what;
    EXPECT_EQ(path.get()[0], L'\0') << c.what;
  }
}

// Bytes that are no UTF-8 show as U+FFFD, but never reach a file call with it.
TEST(WideText, BytesThatAreNoUtf8ShowAsTheReplacementButNeverNameAPath) {
  for (const NotUtf8& c : kNotUtf8) {
    EXPECT_TRUE(Shown(c.bytes) == c.shown) << c.what;
    WidePath path(c.bytes);
    EXPECT_FALSE(path.valid()) << c.what;
    EXPECT_FALSE(HoldsReplacement(path.get())) << c.what;
    EXPECT_EQ(path.get()[0], L'\0') << c.what;
  }
}

TEST(WideText, IntoAFixedArrayOnlyWholeCharactersAreKept) {
  const struct {
    const char* what;
    const char* utf8;
    std::size_t capacity;
    const char16_t* wide;
  } cases[] = {
      {"room for three of five", "鹭汀浏览器", 3, u"鹭汀浏"},
      {"room for all", "鹭汀浏览器", 5, u"鹭汀浏览器"},
      {"room for none", "鹭汀", 0, u""},
      {"room for none, one byte", "a", 0, u""},
      {"a surrogate pair is never split", "a\xF0\x9F\x98\x80", 2, u"a"},
      {"a surrogate pair with room", "a\xF0\x9F\x98\x80", 3, u"a\U0001F600"},
      {"a character cut off in the bytes", "a\xE9\xB9", 1, u"a"},
      {"bytes that begin nothing, cut to fit", "\xFF\xFF\xFF", 2, u"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    wchar_t out[8];
    std::size_t length = WideFromUtf8(c.utf8, TextLength(c.utf8), out, c.capacity);
    EXPECT_TRUE(Units(out, length) == c.wide) << c.what;
    EXPECT_EQ(out[length], L'\0') << c.what;
  }
  wchar_t face[LF_FACESIZE];
  EXPECT_EQ(WideFromUtf8(kFontFace, face), 4u);

  // An array keeps its last unit for the zero: texts one unit shorter than the room, as
  // long as it, and longer.
  const struct {
    const char* utf8;
    const char16_t* wide;
  } intoFour[] = {{"ab", u"ab"}, {"abc", u"abc"}, {"abcd", u"abc"}, {"鹭汀浏览", u"鹭汀浏"}};
  for (const auto& c : intoFour) {
    wchar_t out[4];
    std::size_t length = WideFromUtf8(c.utf8, out);
    EXPECT_TRUE(Units(out, length) == c.wide) << c.utf8;
    EXPECT_EQ(out[length], L'\0') << c.utf8;
  }
}

// Without the system's long-path setting, Windows refuses a plain path longer than its
// limit, so a long one goes in the "\\?\" form, made from its full path by the rules a
// plain path is read by. Wine has no such limit: what is checked is the form.
TEST(WidePath, ALongPathGoesInTheLongFormAndAShortOneAsItIs) {
  const std::string name(100, 'n');
  const std::u16string wideName(100, u'n');
  // "C:\" and a name of 244 units: the longest plain one, 247 units.
  const std::string longest = "C:\\" + std::string(244, 'a');
  wchar_t drive[MAX_PATH];
  GetFullPathNameW(L"\\", MAX_PATH, drive, nullptr);  // the current drive's root
  const struct {
    const char* what;
    std::string path;
    std::u16string given;
  } cases[] = {
      {"a short path", "C:\\x\\鹭汀浏览器", u"C:\\x\\鹭汀浏览器"},
      {"a short path is not mended", "C:\\x.\\y\\\\z ", u"C:\\x.\\y\\\\z "},
      {"the longest plain path", longest, u"C:\\" + std::u16string(244, u'a')},
      {"one unit more", longest + "b", u"\\\\?\\C:\\" + std::u16string(244, u'a') + u"b"},
      {"long, with characters beyond ASCII",
       "C:\\\xED\x94\x84\\" + name + "\\" + name + "\\" + name + "\\\xF0\x9F\x98\x80",
       u"\\\\?\\C:\\\uD504\\" + wideName + u"\\" + wideName + u"\\" + wideName + u"\\\U0001F600"},
      {"long, read by the rules of a plain path",
       "C:\\a.\\" + name + "\\.\\b\\..\\" + name + "/c/" + name + "\\d. ",
       u"\\\\?\\C:\\a\\" + wideName + u"\\" + wideName + u"\\c\\" + wideName + u"\\d"},
      {"long on a share", "\\\\server\\share\\" + name + "\\" + name + "\\" + name,
       u"\\\\?\\UNC\\server\\share\\" + wideName + u"\\" + wideName + u"\\" + wideName},
      {"long in the long form already", "\\\\?\\C:\\" + name + "\\.\\" + name + "\\" + name,
       u"\\\\?\\C:\\" + wideName + u"\\.\\" + wideName + u"\\" + wideName},
      {"long from the current drive's root", "\\" + name + "\\" + name + "\\" + name,
       u"\\\\?\\" + Units(drive) + wideName + u"\\" + wideName + u"\\" + wideName},
  };
  for (const auto& c : cases) {
    WidePath path(c.path.c_str());
    EXPECT_TRUE(path.valid()) << c.what;
    EXPECT_TRUE(Units(path.get()) == c.given) << c.what;
  }
}
