// The window moved to a screen of another DPI. Wine gives every screen the system's DPI
// and never sends WM_DPICHANGED, so the test sends what Windows would: the new DPI and
// the rectangle it suggests there.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expected_banner_win32.h"
#include "support/installer_harness_win32.h"
#include "support/real_window_win32.h"
#include "ui/control_operations.h"
#include "ui/display_scale.h"
#include "ui/dpi_win32.h"

using namespace support;

namespace {
RECT InParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Everything the user or the handlers can have changed, read from the controls.
struct State {
  std::vector<bool> visible, enabled;
  std::vector<std::string> texts;
  DWORD selectionStart = 0, selectionEnd = 0;
  LRESULT ticked = 0, position = 0;
  HWND focus = nullptr;
  std::vector<HWND> stacking;

  static State Of(RealWindow& window) {
    State state;
    for (const ControlRow& row : kControls) {
      state.visible.push_back(window.Visible(row.number));
      state.enabled.push_back(window.Enabled(row.number));
      state.texts.push_back(row.kind == ControlKind::EditBox ? window.Content(row.number) : "");
    }
    SendMessageW(window.Find(编辑框1), EM_GETSEL, reinterpret_cast<WPARAM>(&state.selectionStart),
                 reinterpret_cast<LPARAM>(&state.selectionEnd));
    state.ticked = SendMessageW(window.Find(选择框1), BM_GETCHECK, 0, 0);
    state.position = SendMessageW(window.Find(进度条1), PBM_GETPOS, 0, 0);
    state.focus = GetFocus();
    for (HWND parent : {window.window().handle(), window.Find(选择夹1)})
      for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        state.stacking.push_back(child);
    return state;
  }
  bool operator==(const State&) const = default;
};

int FontHeight(HWND control) {
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}
}  // namespace

// The one rule is Windows' own MulDiv, for every figure of the layout and around them.
TEST(DisplayScale, ScaledIsMulDivByNinetySix) {
  std::vector<int> values = {kInstallerWindowLayout.outerWidth, kInstallerWindowLayout.outerHeight};
  for (const ControlRow& row : kControls)
    values.insert(values.end(), {row.rect.left, row.rect.top, row.rect.width, row.rect.height});
  for (const FontRow& font : kFonts) values.push_back(font.height);
  for (int v = -100; v <= 100; ++v) values.push_back(v);
  for (int dpi : {72, 96, 110, 120, 144, 168, 192, 240, 288, 384, 480})
    for (int v : values) EXPECT_EQ(Scaled(v, dpi), MulDiv(v, dpi, 96)) << v << " at " << dpi;
}

// Asked at the DPI given, not at the system's: the caption grows with it.
TEST(DisplayScale, TheFrameIsMeasuredAtTheDpiAsked) {
  const WindowSize at96 = FrameSizeAt(WS_CAPTION | WS_SYSMENU, 0, 96), at192 = FrameSizeAt(WS_CAPTION | WS_SYSMENU, 0, 192);
  EXPECT_GT(at96.height, 0);
  EXPECT_GT(at192.height, at96.height);
}

TEST(DisplayScale, OnANewDpiTheControlsFollowAndEveryStateIsKept) {
  RealWindow window;
  ASSERT_TRUE(window.Loaded());
  HWND hwnd = window.window().handle();
  // A state on every page: texts typed and appended, a selection, the tick, the bar.
  SetText(InstallerWindow, 编辑框2, "D:\\浏览器");
  AppendText(InstallerWindow, 编辑框3, "第一步\r\n第二步");
  SetPosition(InstallerWindow, 进度条1, 60);
  SetCurrentPage(InstallerWindow, 选择夹1, kStatementPage);
  window.ClickCheckBox(选择框1);
  window.Select(编辑框1, 3, 9);
  SetFocus(window.Find(选择框1));
  RealWindow::Pump();
  const State before = State::Of(window);
  ASSERT_EQ(before.focus, window.Find(选择框1));

  const int from = window.window().dpi(), to = from == 144 ? 192 : 144;
  // Windows first asks for the size there, then suggests a rectangle of it.
  SIZE asked = {0, 0};
  EXPECT_TRUE(SendMessageW(hwnd, kGetDpiScaledSize, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&asked)));
  const WindowSize size = OuterSizeAt(kInstallerWindowLayout, to, FrameSizeAt(WS_CAPTION | WS_SYSMENU, 0, to));
  EXPECT_EQ(asked.cx, size.width);
  EXPECT_EQ(asked.cy, size.height);
  RECT suggested = {20, 10, 20 + size.width, 10 + size.height};
  SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RealWindow::Pump();

  EXPECT_EQ(window.window().dpi(), to);
  RECT outer;
  GetWindowRect(hwnd, &outer);
  EXPECT_TRUE(EqualRect(&outer, &suggested));
  LOGFONTW stock = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
  for (const ControlRow& row : kControls) {
    const RECT r = InParent(window.Find(row.number));
    const LayoutRect expected = Scaled(row.rect, to);
    EXPECT_EQ(r.left, expected.left) << row.number;
    EXPECT_EQ(r.top, expected.top) << row.number;
    EXPECT_EQ(r.right - r.left, expected.width) << row.number;
    EXPECT_EQ(r.bottom - r.top, expected.height) << row.number;
    if (row.font == FontRole::None) continue;
    int height = MulDiv(stock.lfHeight, to, SystemDpi());  // the buttons'
    for (const FontRow& font : kFonts)
      if (font.role == row.font) height = Scaled(font.height, to);
    EXPECT_EQ(FontHeight(window.Find(row.number)), height) << row.number;
  }
  EXPECT_TRUE(State::Of(window) == before) << "a state changed with the DPI";

  // The banner made again for its new box, as the screen shows it.
  LayoutRect box = {};
  for (const ControlRow& row : kControls)
    if (row.number == 图片框1) box = Scaled(row.rect, to);
  EXPECT_EQ(window.window().banner().info.bmiHeader.biWidth, box.width);
  EXPECT_EQ(-window.window().banner().info.bmiHeader.biHeight, box.height);
  RECT shown;
  GetWindowRect(window.Find(图片框1), &shown);
  std::string report;
  const int differing = BannerDifferences(ScreenPixels(shown), box.width, box.height, ShownPart(hwnd, shown), report);
  EXPECT_EQ(differing, 0) << report;
}
