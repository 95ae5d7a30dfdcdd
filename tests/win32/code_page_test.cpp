// The system's ANSI code page in this run: what the runs under other locales rest on.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// The ANSI code page a run of the tests stands for: 936 unless EXPECTED_ANSI_CODE_PAGE
// names another, as the runs under another locale do.
UINT ExpectedAnsiCodePage() {
  const char* asked = std::getenv("EXPECTED_ANSI_CODE_PAGE");
  return asked == nullptr ? 936u : static_cast<UINT>(std::strtoul(asked, nullptr, 10));
}
}  // namespace

TEST(CodePage, IsTheOneThisRunStandsFor) { EXPECT_EQ(GetACP(), ExpectedAnsiCodePage()); }
