// A failed allocation: an error box that belongs to no window, then exit code -1.
#include <gtest/gtest.h>

#include <string>

#include "support/child_process_win32.h"
#include "support/folders_win32.h"
#include "support/installer_harness_win32.h"

using namespace support;

TEST(FatalError, ShowsAnOwnerlessErrorBoxAndEndsWithAllBitsSet) {
  ChildProcess probe{BinFolder() + "fatal_probe.exe"};
  ASSERT_TRUE(probe.Started());
  HWND box = FindProcessWindow(probe.Id(), "#32770", 15000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(box), nullptr);
  // The installer window stays enabled behind it.
  HWND window = FindProcessWindow(probe.Id(), "InstallerWindow", 1000);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowEnabled(window));
  SaveWindowPicture(box, "fatal_error");

  // The box bears the program's title, and its message names the bytes asked for: both
  // read in UTF-16, as their characters.
  EXPECT_EQ(WindowTextInUtf16(box), L"鹭汀浏览器 安装");
  bool named = false;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    named = named || WindowTextInUtf16(child) == L"内存不足：无法分配 4294967041 字节的文本。";
  EXPECT_TRUE(named);

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(probe.WaitForExit(10000), 4294967295u);
}
