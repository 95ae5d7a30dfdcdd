// The window as the installer's description gives it, written from the description and
// not from the layout table: each control's text, page and first state, held once against
// the real window.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "support/installer_harness_win32.h"
#include "support/real_window_win32.h"
#include "ui/layout.h"

using namespace support;

namespace {
constexpr int kWindow = -1;  // a direct child of the window, shown on every page

struct Described {
  ControlNumber control;
  int page;
  const char* text;  // null: the control shows no text of its own
  bool enabled;
};

const Described kDescribed[] = {
    {图片框1, kWindow, nullptr, true},
    {选择夹1, kWindow, nullptr, true},
    {透明标签1, 0, "欢迎来到鹭汀浏览器安装", true},
    {透明标签2, 0, "安装向导将会带你安装 鹭汀浏览器", true},
    {按钮1, 0, "下一步", true},
    {编辑框1, 1, nullptr, true},  // the statement, checked below
    {选择框1, 1, "我同意全部内容", true},
    {按钮3, 1, "上一步", true},
    {按钮2, 1, "下一步", false},
    {透明标签3, 2, "请选择您要把 鹭汀浏览器 安装到哪里", true},
    {编辑框2, 2, "C:\\Program Files", true},
    {按钮4, 2, "...", true},
    {按钮5, 2, "上一步", true},
    {按钮6, 2, "下一步", true},
    {透明标签4, 3, "鹭汀浏览器 正在被安装", true},
    {进度条1, 3, nullptr, true},
    {编辑框3, 3, "", true},
    {按钮7, 3, "下一步", false},
    {透明标签5, 4, "鹭汀浏览器 安装已经完成", true},
    {透明标签6, 4, "体验你的 鹭汀浏览器 吧", true},
    {按钮8, 4, "完成", true},
};

std::string TextOf(HWND control) { return WindowText(control); }

class AsDescribed : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Loaded()); }
  RealWindow window;
};
}  // namespace

TEST_F(AsDescribed, EveryControlShowsItsTextAndStateWithTheWindowsTitle) {
  EXPECT_EQ(TextOf(window.window().handle()), "鹭汀浏览器 安装");
  EXPECT_EQ(std::size(kDescribed), static_cast<std::size_t>(kControlCount)) << "21 controls";
  for (const Described& d : kDescribed) {
    HWND control = window.Find(d.control);
    ASSERT_NE(control, nullptr) << d.control;
    if (d.text != nullptr) {
      EXPECT_EQ(TextOf(control), d.text) << d.control;
    }
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, d.enabled) << d.control;
  }
  // Four lines: a welcome, then three numbered ones.
  const std::string statement = TextOf(window.Find(编辑框1));
  EXPECT_EQ(statement.rfind("欢迎安装鹭汀浏览器\r\n1.", 0), 0u) << statement;
  EXPECT_NE(statement.find("\r\n2."), std::string::npos) << statement;
  EXPECT_NE(statement.find("\r\n3."), std::string::npos) << statement;
  std::size_t breaks = 0;
  for (std::size_t at = statement.find("\r\n"); at != std::string::npos; at = statement.find("\r\n", at + 2)) ++breaks;
  EXPECT_EQ(breaks, 3u) << statement;
}

TEST_F(AsDescribed, EachPageShowsItsOwnControlsAndNoOthers) {
  for (int page = 0; page < 5; ++page) {
    SetCurrentPage(InstallerWindow, 选择夹1, page);
    for (const Described& d : kDescribed)
      EXPECT_EQ(window.Visible(d.control), d.page == kWindow || d.page == page) << "page " << page << ", " << d.control;
  }
}
