// The real window's controls beyond the contract of the control operations
// (control_contract_test.cpp): what only a platform control has.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "support/installer_harness_win32.h"
#include "support/real_window_win32.h"
#include "ui/control_operations.h"
#include "ui/display_scale.h"
#include "ui/dpi_win32.h"

using namespace support;

namespace {
// Builds a new window for each test, so text, ticks and selection never carry over; a failed load
// in SetUp keeps the test body from running.
class RealWindowOnly : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window_.Loaded()); }
  HWND Find(ControlNumber number) const { return window_.Find(number); }
  RealWindow window_;
};
}  // namespace

TEST_F(RealWindowOnly, AppendCannotBeUndoneAndTheBoxShowsItsEnd) {
  SetCurrentPage(InstallerWindow, 选择夹1, kInstallPage);
  HWND log = Find(编辑框3);
  SetWindowTextW(log, L"第一行\r\n第二行\r\n第三行\r\n第四行\r\n第五行\r\n第六行\r\n第七行\r\n第八行");
  SendMessageW(log, EM_SETSEL, 2, 6);  // a selection in the middle
  SendMessageW(log, EM_EMPTYUNDOBUFFER, 0, 0);
  AppendText(InstallerWindow, 编辑框3, "\r\n完成");
  EXPECT_EQ(WindowTextInUtf16(log), L"第一行\r\n第二行\r\n第三行\r\n第四行\r\n第五行\r\n第六行\r\n第七行\r\n第八行\r\n完成");
  EXPECT_FALSE(SendMessageW(log, EM_CANUNDO, 0, 0));
  DWORD start = 0, end = 0;
  SendMessageW(log, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, static_cast<DWORD>(GetWindowTextLengthW(log)));  // in characters
  // The box shows its end: the last line is in view.
  int first = static_cast<int>(SendMessageW(log, EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_GT(first, 0);
}

TEST_F(RealWindowOnly, TickSetOnTheBoxItselfIsRead) {
  EXPECT_EQ(IsChecked(InstallerWindow, 选择框1), 0);
  SendMessageW(Find(选择框1), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(IsChecked(InstallerWindow, 选择框1), 1);
}

// At 96 DPI the layout's heights; at another, scaled. The buttons have the default GUI
// font's face and weight, at its height for the system DPI scaled to the window's.
TEST_F(RealWindowOnly, CarriesItsFonts) {
  const int dpi = window_.window().dpi();
  HFONT body = reinterpret_cast<HFONT>(SendMessageW(Find(编辑框1), WM_GETFONT, 0, 0));
  LOGFONTW font = {};
  ASSERT_TRUE(GetObjectW(body, sizeof font, &font));
  EXPECT_EQ(font.lfHeight, Scaled(-12, dpi));
  EXPECT_EQ(font.lfCharSet, 134);
  EXPECT_STREQ(font.lfFaceName, L"微软雅黑");
  HFONT headline = reinterpret_cast<HFONT>(SendMessageW(Find(透明标签1), WM_GETFONT, 0, 0));
  ASSERT_TRUE(GetObjectW(headline, sizeof font, &font));
  EXPECT_EQ(font.lfHeight, Scaled(-32, dpi));
  LOGFONTW stock = {};
  ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock));
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Find(按钮1), WM_GETFONT, 0, 0)), sizeof font, &font));
  EXPECT_STREQ(font.lfFaceName, stock.lfFaceName);
  EXPECT_EQ(font.lfWeight, stock.lfWeight);
  EXPECT_EQ(font.lfCharSet, stock.lfCharSet);
  EXPECT_EQ(font.lfHeight, MulDiv(stock.lfHeight, dpi, SystemDpi()));
}

// What each of the program's window classes gives its windows: the arrow, the button-face
// background where the description asks for it and none where the label must let its
// container show through, and the icon in both sizes on the window itself.
TEST_F(RealWindowOnly, EachClassGivesTheArrowItsBackgroundAndTheWindowItsTwoIcons) {
  const HBRUSH buttonFace = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  const struct {
    const char* what;
    HWND window;
    HBRUSH background;
  } classes[] = {
      {"the window", window_.window().handle(), buttonFace},
      {"the page container", Find(选择夹1), buttonFace},
      {"the picture box, which paints all of itself", Find(图片框1), nullptr},
      {"the transparent label", Find(透明标签1), nullptr},
  };
  const HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  for (const auto& c : classes) {
    ASSERT_NE(c.window, nullptr) << c.what;
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(c.window, GCLP_HCURSOR)), arrow) << c.what;
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrW(c.window, GCLP_HBRBACKGROUND)), c.background) << c.what;
  }

  // The icon's width in pixels; 0 for none.
  const auto width = [](HICON icon) {
    ICONINFO info = {};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 0L;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
  };
  const HWND window = window_.window().handle();
  const long large = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
  ASSERT_NE(large, small);
  EXPECT_EQ(width(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON))), large);
  EXPECT_EQ(width(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM))), small);
  EXPECT_EQ(width(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0))), large);
  EXPECT_EQ(width(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0))), small);
}

// What the box holds in UTF-16 is read and written back unit for unit, a lone surrogate
// included: it is read as the three bytes kept for it, which are no UTF-8 and so name no
// path, and it shows again as it was.
TEST_F(RealWindowOnly, TheBoxsTextGoesAndComesBackUnitForUnitALoneSurrogateIncluded) {
  SetCurrentPage(InstallerWindow, 选择夹1, kDirectoryPage);
  const struct {
    const char* what;
    std::wstring shown;
    std::string read;
  } cases[] = {
      {"Korean and an emoji", L"C:\\\uD504\\\U0001F600", "C:\\\xED\x94\x84\\\xF0\x9F\x98\x80"},
      {"a lone surrogate", L"C:\\a\xD800", "C:\\a\xED\xA0\x80"},
  };
  for (const auto& c : cases) {
    SetWindowTextW(Find(编辑框2), c.shown.c_str());
    OwnedText read = GetText(InstallerWindow, 编辑框2);
    ASSERT_FALSE(read.absent()) << c.what;
    EXPECT_EQ(std::string(read.get()), c.read) << c.what;
    SetText(InstallerWindow, 编辑框2, "");
    SetText(InstallerWindow, 编辑框2, read.get());
    EXPECT_TRUE(WindowTextInUtf16(Find(编辑框2)) == c.shown) << c.what;
  }
}
