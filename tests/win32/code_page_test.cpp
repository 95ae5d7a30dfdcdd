// The system's ANSI code page in this run: what the runs under other locales rest on.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// The ANSI code page that the locale of this run (WINE_RUN_LOCALE, as scripts/wine-run
// takes it; zh_CN.UTF-8 unless set) stands for.
UINT ExpectedAnsiCodePage() {
  const char* asked = std::getenv("WINE_RUN_LOCALE");
  const std::string locale = asked == nullptr ? "zh_CN.UTF-8" : asked;
  const struct {
    const char* locale;
    UINT codePage;
  } kLocales[] = {{"zh_CN.UTF-8", 936}, {"en_US.UTF-8", 1252}, {"zh_TW.UTF-8", 950}, {"ko_KR.UTF-8", 949}};
  for (const auto& l : kLocales)
    if (locale == l.locale) return l.codePage;
  return 0;  // a locale this table does not know: no code page to stand for
}
}  // namespace

TEST(CodePage, IsTheOneThisRunStandsFor) { EXPECT_EQ(GetACP(), ExpectedAnsiCodePage()); }
