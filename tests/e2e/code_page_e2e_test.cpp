// What the window shows, read and seen as the system holds it, whatever the system's
// ANSI code page: the texts in UTF-16, and the labels' pixels against their characters
// drawn here.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/installer_harness_win32.h"
#include "support/wide_win32.h"
#include "ui/display_scale.h"
#include "ui/dpi_win32.h"
#include "ui/layout.h"
#include "ui/window_win32.h"

namespace {
using namespace support;

// A window of this process at the screen's corner that paints `text` as a transparent
// label paints its own over the page's button face, with the font the installer makes for
// the role at the screen's DPI.
class DrawnHere {
 public:
  DrawnHere(const std::wstring& text, FontRole role, int width, int height)
      : text_(text), font_(CreateFontFor(role, SystemDpi())) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"DrawnHere";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"DrawnHere", L"", WS_POPUP, 0, 0,
                              width, height, nullptr, nullptr, windowClass.hInstance, this);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
    GdiFlush();
  }
  ~DrawnHere() {
    DestroyWindow(window_);
  }
  DrawnHere(const DrawnHere&) = delete;
  DrawnHere& operator=(const DrawnHere&) = delete;

  RECT Area() const {
    RECT r;
    GetWindowRect(window_, &r);
    return r;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto self = reinterpret_cast<DrawnHere*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_ERASEBKGND) return 1;
    if (message != WM_PAINT || self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, self->font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, self->text_.c_str(), static_cast<int>(self->text_.size()), &client,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    EndPaint(window, &paint);
    return 0;
  }

  std::wstring text_;
  UniqueFont font_;
  HWND window_ = nullptr;
};
}  // namespace

TEST(CodePage, TheTitleAndEveryControlsTextAreTheirCharacters) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  EXPECT_EQ(WindowTextInUtf16(installer.Window()), L"鹭汀浏览器 安装");
  EXPECT_EQ(installer.TextInUtf16(按钮1), L"下一步");
  EXPECT_EQ(installer.TextInUtf16(透明标签1), L"欢迎来到鹭汀浏览器安装");
  EXPECT_EQ(installer.TextInUtf16(编辑框2), L"C:\\Program Files");
  for (const ControlRow& row : kControls)
    EXPECT_TRUE(installer.TextInUtf16(row.number) == Wide(row.text == nullptr ? "" : row.text)) << row.number;
}

TEST(CodePage, TheWelcomeLabelsShowTheirCharacters) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  // The pointer out of both pictures.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  installer.WaitIdle();
  for (const ControlRow& row : kControls) {
    if (row.kind != ControlKind::TransparentLabel || row.page != kWelcomePage) continue;
    RECT shown;
    GetWindowRect(installer.Control(row.number), &shown);
    const std::vector<COLORREF> installers = ScreenPixels(shown);
    const int dpi = SystemDpi();
    const LayoutRect place = Scaled(row.rect, dpi);
    DrawnHere drawn(Wide(row.text), row.font, place.width, place.height);
    const std::vector<COLORREF> here = ScreenPixels(drawn.Area());
    ASSERT_EQ(here.size(), installers.size()) << row.number;
    // The rows that another label of the page shares show both texts: those are left out.
    const auto stride = static_cast<std::size_t>(place.width);
    int compared = 0, differing = 0;
    for (int y = 0; y < place.height; ++y) {
      bool shared = false;
      for (const ControlRow& other : kControls) {
        const LayoutRect there = Scaled(other.rect, dpi);
        shared |= &other != &row && other.kind == ControlKind::TransparentLabel && other.page == row.page &&
                  place.top + y >= there.top && place.top + y < there.top + there.height;
      }
      if (shared) continue;
      const auto at = static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y));
      if (!std::equal(here.begin() + at, here.begin() + at + static_cast<std::ptrdiff_t>(stride), installers.begin() + at))
        ++differing;
      ++compared;
    }
    EXPECT_GT(compared, place.height / 2) << row.number;
    EXPECT_EQ(differing, 0) << row.number << ": rows of pixels that differ from its text drawn here";
  }
}
