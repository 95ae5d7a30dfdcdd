// The system's ANSI code page in this run: what the runs under other locales rest on.
#include <gtest/gtest.h>

#include "win32/code_page.h"

TEST(CodePage, IsTheOneThisRunStandsFor) { EXPECT_EQ(GetACP(), ExpectedAnsiCodePage()); }
