// The window as the installer's description gives it, written from the description and
// not from the layout table: each control's place, text, page and first state, held once
// against the real window.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "support/installer_harness_win32.h"
#include "support/real_window_win32.h"
#include "ui/layout.h"

using namespace support;

namespace {
// In the parent's client area: the window's for the banner and the container, the
// container's for every page's controls.
struct Place {
  int left, top, width, height;
};

struct Described {
  ControlNumber control;
  Page page;  // kOnWindow: a direct child of the window, shown on every page
  Place place;
  const char* text;  // null: the control shows no text of its own
  bool enabled;
};

const Described kDescribed[] = {
    {图片框1, kOnWindow, {0, 0, 432, 184}, nullptr, true},
    {选择夹1, kOnWindow, {0, 184, 432, 208}, nullptr, true},
    {透明标签1, kWelcomePage, {8, 8, 384, 48}, "欢迎来到鹭汀浏览器安装", true},
    {透明标签2, kWelcomePage, {8, 48, 328, 32}, "安装向导将会带你安装 鹭汀浏览器", true},
    {按钮1, kWelcomePage, {336, 160, 88, 24}, "下一步", true},
    {编辑框1, kStatementPage, {8, 8, 408, 120}, nullptr, true},  // the statement, checked below
    {选择框1, kStatementPage, {16, 136, 160, 24}, "我同意全部内容", true},
    {按钮3, kStatementPage, {240, 160, 88, 24}, "上一步", true},
    {按钮2, kStatementPage, {336, 160, 88, 24}, "下一步", false},
    {透明标签3, kDirectoryPage, {8, 8, 328, 32}, "请选择您要把 鹭汀浏览器 安装到哪里", true},
    {编辑框2, kDirectoryPage, {8, 48, 344, 24}, "C:\\Program Files", true},
    {按钮4, kDirectoryPage, {360, 48, 56, 24}, "...", true},
    {按钮5, kDirectoryPage, {240, 160, 88, 24}, "上一步", true},
    {按钮6, kDirectoryPage, {336, 160, 88, 24}, "下一步", true},
    {透明标签4, kInstallPage, {8, 0, 328, 32}, "鹭汀浏览器 正在被安装", true},
    {进度条1, kInstallPage, {8, 32, 408, 24}, nullptr, true},
    {编辑框3, kInstallPage, {8, 59, 408, 96}, "", true},
    {按钮7, kInstallPage, {328, 160, 88, 24}, "下一步", false},
    {透明标签5, kFinishPage, {8, 8, 384, 48}, "鹭汀浏览器 安装已经完成", true},
    {透明标签6, kFinishPage, {8, 48, 328, 32}, "体验你的 鹭汀浏览器 吧", true},
    {按钮8, kFinishPage, {328, 152, 88, 24}, "完成", true},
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
  for (int page = kWelcomePage; page <= kFinishPage; ++page) {
    SetCurrentPage(InstallerWindow, 选择夹1, page);
    for (const Described& d : kDescribed)
      EXPECT_EQ(window.Visible(d.control), d.page == kOnWindow || d.page == page) << "page " << page << ", " << d.control;
  }
}

// The irregular places are the description's too.
TEST_F(AsDescribed, EveryControlStandsWhereTheDescriptionPutsIt) {
  HWND container = window.Find(选择夹1);
  for (const Described& d : kDescribed) {
    HWND control = window.Find(d.control);
    ASSERT_NE(control, nullptr) << d.control;
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, d.page == kOnWindow ? window.window().handle() : container, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, d.place.left) << d.control;
    EXPECT_EQ(r.top, d.place.top) << d.control;
    EXPECT_EQ(r.right - r.left, d.place.width) << d.control;
    EXPECT_EQ(r.bottom - r.top, d.place.height) << d.control;
  }
}
