// The control operations on the real window's real controls, in this process.
#include <gtest/gtest.h>

#include "ui/window_win32.h"

#include <commctrl.h>

#include "ui/control_operations.h"

namespace {
class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    BindControlOperations(InstallerWindow, &window_);
    ASSERT_TRUE(window_.Load(kInstallerWindowLayout, GetModuleHandleA(nullptr)));
    Pump();
  }
  void TearDown() override {
    if (window_.Exists()) DestroyWindow(window_.handle());
    BindControlOperations(0, nullptr);
  }
  static void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  HWND Find(ControlNumber number) {
    HWND container = GetDlgItem(window_.handle(), static_cast<int>(选择夹1));
    HWND direct = GetDlgItem(window_.handle(), static_cast<int>(number));
    return direct != nullptr ? direct : GetDlgItem(container, static_cast<int>(number));
  }
  Win32Window window_;
};
}  // namespace

TEST_F(RealWindow, SelectingAPageShowsItsControlsAndHidesTheRest) {
  const struct {
    std::int32_t asked;
    int shown;
  } cases[] = {{3, 3}, {7, 4}, {-1, 0}, {1, 1}, {1, 1}};
  for (const auto& c : cases) {
    SetCurrentPage(InstallerWindow, 选择夹1, c.asked);
    for (const ControlRow& row : kControls) {
      bool expected = row.page == kOnWindow || row.page == c.shown;
      EXPECT_EQ(IsWindowVisible(Find(row.number)) != FALSE, expected) << c.asked << " " << row.number;
    }
  }
}

TEST_F(RealWindow, TextsAreReadAbsentWhenEmptyAndWrittenWhole) {
  OwnedText initial{GetText(InstallerWindow, 编辑框2)};
  EXPECT_STREQ(initial.get(), "C:\\Program Files");
  SetText(InstallerWindow, 编辑框2, nullptr);
  OwnedText empty{GetText(InstallerWindow, 编辑框2)};
  EXPECT_TRUE(empty.absent());
  OwnedText joined{ConcatText({empty.get(), "\\鹭汀浏览器"})};
  EXPECT_STREQ(joined.get(), "\\鹭汀浏览器");
  SetText(InstallerWindow, 编辑框2, "D:\\软件");
  OwnedText again{GetText(InstallerWindow, 编辑框2)};
  EXPECT_STREQ(again.get(), "D:\\软件");
}

TEST_F(RealWindow, AppendLandsAtTheEndWhateverIsSelectedAndCannotBeUndone) {
  SetCurrentPage(InstallerWindow, 选择夹1, 3);
  HWND log = Find(编辑框3);
  SetWindowTextA(log, "第一行\r\n第二行\r\n第三行\r\n第四行\r\n第五行\r\n第六行\r\n第七行\r\n第八行");
  SendMessageA(log, EM_SETSEL, 2, 6);  // a selection in the middle
  SendMessageA(log, EM_EMPTYUNDOBUFFER, 0, 0);
  AppendText(InstallerWindow, 编辑框3, "\r\n完成");
  char text[256];
  GetWindowTextA(log, text, sizeof text);
  EXPECT_STREQ(text, "第一行\r\n第二行\r\n第三行\r\n第四行\r\n第五行\r\n第六行\r\n第七行\r\n第八行\r\n完成");
  EXPECT_FALSE(SendMessageA(log, EM_CANUNDO, 0, 0));
  DWORD start = 0, end = 0;
  SendMessageA(log, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, static_cast<DWORD>(GetWindowTextLengthW(log)));  // in characters
  // The box shows its end: the last line is in view.
  int first = static_cast<int>(SendMessageA(log, EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_GT(first, 0);
}

TEST_F(RealWindow, DisabledFollowsTheTruthValueAndTickIsRead) {
  const struct {
    std::int32_t value;
    bool enabled;
  } cases[] = {{0, true}, {1, false}, {0, true}, {-7, false}, {0, true}};
  for (const auto& c : cases) {
    SetDisabled(InstallerWindow, 按钮2, c.value);
    EXPECT_EQ(IsWindowEnabled(Find(按钮2)) != FALSE, c.enabled) << c.value;
  }
  EXPECT_EQ(IsChecked(InstallerWindow, 选择框1), 0);
  SendMessageA(Find(选择框1), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(IsChecked(InstallerWindow, 选择框1), 1);
}

TEST_F(RealWindow, PositionIsClampedIntoTheBarsRange) {
  const struct {
    std::int32_t asked;
    int shown;
  } cases[] = {{20, 20}, {150, 100}, {-5, 0}, {40000, 100}, {60, 60}};
  for (const auto& c : cases) {
    SetPosition(InstallerWindow, 进度条1, c.asked);
    EXPECT_EQ(SendMessageA(Find(进度条1), PBM_GETPOS, 0, 0), c.shown) << c.asked;
  }
}

TEST_F(RealWindow, DestroyIsCarriedOutOnlyWhenTheLoopTakesTheRequestAndOnce) {
  DestroyInstallerWindow();
  EXPECT_TRUE(window_.Exists());  // the handler goes on to its end
  DestroyInstallerWindow();
  Pump();
  EXPECT_FALSE(window_.Exists());
}

TEST_F(RealWindow, CarriesItsFonts) {
  HFONT body = reinterpret_cast<HFONT>(SendMessageA(Find(编辑框1), WM_GETFONT, 0, 0));
  LOGFONTA font = {};
  ASSERT_TRUE(GetObjectA(body, sizeof font, &font));
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfCharSet, 134);
  EXPECT_STREQ(font.lfFaceName, "微软雅黑");
  HFONT headline = reinterpret_cast<HFONT>(SendMessageA(Find(透明标签1), WM_GETFONT, 0, 0));
  ASSERT_TRUE(GetObjectA(headline, sizeof font, &font));
  EXPECT_EQ(font.lfHeight, -32);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Find(按钮1), WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
}
