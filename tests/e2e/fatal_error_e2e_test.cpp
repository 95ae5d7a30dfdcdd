// A failed allocation: an error box that belongs to no window, then exit code -1.
#include <gtest/gtest.h>

#include "e2e/harness.h"

TEST(FatalError, ShowsAnOwnerlessErrorBoxAndEndsWithAllBitsSet) {
  std::string path = BinFolder() + "fatal_probe.exe";
  std::string commandLine = "\"" + path + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  HWND box = FindProcessWindow(process.dwProcessId, "#32770", 15000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(box), nullptr);
  // The installer window stays enabled behind it.
  HWND window = FindProcessWindow(process.dwProcessId, "InstallerWindow", 1000);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowEnabled(window));
  SaveWindowPicture(box, "fatal_error");

  // The message names the bytes asked for; caption and message read as their characters.
  bool named = false, whole = false;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[256] = {};
    SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
    if (std::string(text).find("4294967041") != std::string::npos) named = true;
    wchar_t wide[256] = {};
    SendMessageTimeoutW(child, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(wide), SMTO_NORMAL, 5000, nullptr);
    if (std::wstring(wide) == L"内存不足：无法分配 4294967041 字节的文本。") whole = true;
  }
  EXPECT_TRUE(named);
  EXPECT_TRUE(whole);
  wchar_t caption[64] = {};
  GetWindowTextW(box, caption, 64);
  EXPECT_EQ(std::wstring(caption), L"鹭汀浏览器 安装");

  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 4294967295u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
