// The window as the person sees it: place, frame, controls, focus and the ways out.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/expected_banner_win32.h"
#include "support/folders_win32.h"
#include "support/installer_harness_win32.h"
#include "support/wide_win32.h"
#include "ui/display_scale.h"
#include "ui/dpi_win32.h"
#include "ui/banner_win32.h"
#include "ui/layout.h"
#include "ui/placement.h"
#include "ui/window_win32.h"

using namespace support;

namespace {
// A control's rectangle in its parent's client area: the window's for the banner and
// the page container, the container's for the others.
RECT InParent(const Installer& installer, const ControlRow& row) {
  RECT r;
  GetWindowRect(installer.Control(row.number), &r);
  HWND parent = row.page == kOnWindow ? installer.Window() : installer.Control(选择夹1);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

const ControlRow& Row(ControlNumber number) {
  for (const ControlRow& row : kControls)
    if (row.number == number) return row;
  return kControls[0];
}
}  // namespace

// The DPI this run stands for (Wine's LogPixels, scripts/wine-run's WINE_RUN_DPI), 96 unless
// EXPECTED_DPI says otherwise: a run meant for another that ran at 96 passes nothing
// below by chance. Every test here takes the screen's DPI as the one the window follows.
TEST(Window, FollowsTheDpiThisRunStandsFor) {
  const char* expected = std::getenv("EXPECTED_DPI");
  const int dpi = expected != nullptr ? std::atoi(expected) : kLayoutDpi;
  EXPECT_EQ(SystemDpi(), dpi);
  Installer installer;
  ASSERT_TRUE(installer.Started());
  EXPECT_EQ(WindowDpi(installer.Window()), dpi);
}

TEST(Window, OpensCentredWithItsTitleSizeAndFixedFrame) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  HWND window = installer.Window();

  EXPECT_EQ(WindowText(window), "鹭汀浏览器 安装");

  // 435 x 421 at 96 DPI, scaled at another and grown where the frame this system draws
  // would leave the page container's bottom edge out of the client area.
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const WindowSize frame = {outer.right - outer.left - client.right, outer.bottom - outer.top - client.bottom};
  const WindowSize size = OuterSizeAt(kInstallerWindowLayout, SystemDpi(), frame);
  EXPECT_EQ(outer.right - outer.left, size.width);
  EXPECT_EQ(outer.bottom - outer.top, size.height);
  WindowOrigin expected =
      CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), size.width, size.height);
  EXPECT_EQ(outer.left, expected.left);
  EXPECT_EQ(outer.top, expected.top);

  LONG style = GetWindowLongW(window, GWL_STYLE);
  LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_FALSE(exStyle & (WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE));
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  // The file's own icon; the window's icons cannot be read across processes under Wine.
  EXPECT_EQ(ExtractIconExW(Wide(BinFolder() + "installer.exe").c_str(), -1, nullptr, nullptr, 0), 1u);
  installer.Screenshot("page0");
}

// The banner as it shows on the screen, stretched over the picture box: points of the
// 580 x 260 picture, taken where the box shows them.
TEST(Window, TheBannerShowsItsBlueFieldAndItsWhiteDisc) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  RECT box;
  GetWindowRect(installer.Control(图片框1), &box);
  auto shown = [&](int x, int y) {
    return ScreenPixel({box.left + x * (box.right - box.left) / 580, box.top + y * (box.bottom - box.top) / 260});
  };
  const struct {
    const char* what;
    int x, y;
    bool white;
  } samples[] = {
      {"the field's top left", 5, 5, false},      {"the field above the name", 300, 30, false},
      {"the field's bottom right", 570, 250, false}, {"the field between disc and name", 190, 130, false},
      {"the disc's upper left sector", 60, 110, true}, {"the disc's upper right sector", 140, 110, true},
      {"the disc's lower sector", 100, 185, true},
  };
  for (const auto& s : samples) {
    COLORREF c = shown(s.x, s.y);
    if (s.white) {
      EXPECT_TRUE(GetRValue(c) > 215 && GetGValue(c) > 215 && GetBValue(c) > 215) << s.what << ": " << std::hex << c;
    } else {
      EXPECT_TRUE(GetRValue(c) < 80 && GetBValue(c) > 150) << s.what << ": " << std::hex << c;
    }
  }
}

// The banner as the description has it drawn on a display of more than 16 bits per
// pixel: the 580 x 260 picture stretched over the whole box with HALFTONE. Drawn here
// the same way, it must match what the box shows, up to a small tolerance.
TEST(Window, TheBannerIsStretchedWithHalftone) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  HDC display = GetDC(nullptr);
  const int bitsPerPixel = GetDeviceCaps(display, BITSPIXEL);
  ReleaseDC(nullptr, display);
  ASSERT_GT(bitsPerPixel, 16);

  RECT box;
  GetWindowRect(installer.Control(图片框1), &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  const LayoutRect scaled = Scaled(Row(图片框1).rect, SystemDpi());
  EXPECT_EQ(width, scaled.width);
  EXPECT_EQ(height, scaled.height);

  // The frame covers what of the box lies outside the client area.
  std::string report;
  const int differing =
      BannerDifferences(ScreenPixels(box), width, height, ShownPart(installer.Window(), box), report);
  EXPECT_EQ(differing, 0) << report;
}

// At the layout's places at 96 DPI, and at another each of the four scaled, exactly.
TEST(Window, ControlsStandWhereTheLayoutPutsThem) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  const int dpi = SystemDpi();
  for (const ControlRow& row : kControls) {
    ASSERT_NE(installer.Control(row.number), nullptr) << row.number;
    const RECT r = InParent(installer, row);
    const LayoutRect expected = Scaled(row.rect, dpi);
    EXPECT_EQ(r.left, expected.left) << row.number;
    EXPECT_EQ(r.top, expected.top) << row.number;
    EXPECT_EQ(r.right - r.left, expected.width) << row.number;
    EXPECT_EQ(r.bottom - r.top, expected.height) << row.number;
    bool expectedShown = row.page == kOnWindow || row.page == kWelcomePage;
    EXPECT_EQ(installer.Visible(row.number), expectedShown) << row.number;
  }
  EXPECT_FALSE(installer.Enabled(按钮2));
  EXPECT_FALSE(installer.Enabled(按钮7));
  EXPECT_EQ(installer.Text(编辑框2), "C:\\Program Files");
}

// The client area reaches the page container's bottom edge, and every control of the
// pages lies inside it (at 96 DPI the frame covers the container's last 3 columns, where
// none stands).
TEST(Window, TheClientAreaHoldsThePageContainerAndEveryControlOnIt) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  const int dpi = SystemDpi();
  RECT client;
  GetClientRect(installer.Window(), &client);
  EXPECT_GE(client.bottom, Scaled(PageContainerBottom(), dpi));
  RECT container;
  GetWindowRect(installer.Control(选择夹1), &container);
  MapWindowPoints(nullptr, installer.Window(), reinterpret_cast<POINT*>(&container), 2);
  for (const ControlRow& row : kControls) {
    if (row.page == kOnWindow) continue;
    const LayoutRect place = Scaled(row.rect, dpi);
    EXPECT_LE(container.left + place.left + place.width, client.right) << row.number;
    EXPECT_LE(container.top + place.top + place.height, client.bottom) << row.number;
  }
}

// Measured with the font the window gives each control at its DPI, against the control
// as it stands: a button's caption within its 3-D edge, a label's line within its
// rectangle.
TEST(Window, NoCaptionIsWiderThanItsButtonAndNoLabelIsCut) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  const int dpi = WindowDpi(installer.Window()), edge = SystemMetricAt(SM_CXEDGE, dpi);
  HDC dc = CreateCompatibleDC(nullptr);
  for (const ControlRow& row : kControls) {
    if (row.kind != ControlKind::Button && row.kind != ControlKind::TransparentLabel) continue;
    UniqueFont font = CreateFontFor(row.font, dpi);
    ASSERT_TRUE(font) << row.number;
    HGDIOBJ old = SelectObject(dc, font.get());
    const std::wstring text = Wide(row.text);
    RECT extent = {0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    const RECT place = InParent(installer, row);
    const int border = row.kind == ControlKind::Button ? edge : 0;
    EXPECT_LE(extent.right, place.right - place.left - 2 * border) << row.number << " at " << dpi << " DPI";
    EXPECT_LE(extent.bottom, place.bottom - place.top - 2 * border) << row.number << " at " << dpi << " DPI";
  }
  DeleteDC(dc);
}

TEST(Window, SiblingsStandInTheLayoutsOrderTheFirstOnTop) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  const struct {
    HWND parent;
    bool onWindow;
  } parents[] = {{installer.Window(), true}, {installer.Control(选择夹1), false}};
  for (const auto& p : parents) {
    std::vector<ControlNumber> expected, stacked;
    for (const ControlRow& row : kControls)
      if ((row.page == kOnWindow) == p.onWindow) expected.push_back(row.number);
    for (HWND child = GetWindow(p.parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      stacked.push_back(static_cast<ControlNumber>(GetDlgCtrlID(child)));
    EXPECT_EQ(stacked, expected) << (p.onWindow ? "window" : "page container");
  }
  // Whatever the table says: the banner above the container, the welcome headline on top.
  EXPECT_EQ(GetWindow(installer.Window(), GW_CHILD), installer.Control(图片框1));
  EXPECT_EQ(GetWindow(installer.Control(图片框1), GW_HWNDNEXT), installer.Control(选择夹1));
  EXPECT_EQ(GetWindow(installer.Control(选择夹1), GW_CHILD), installer.Control(透明标签1));
  EXPECT_EQ(GetWindow(installer.Control(透明标签1), GW_HWNDLAST), installer.Control(按钮8));
}

TEST(Window, FocusStartsOnNextAndTabKeepsItThere) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  EXPECT_EQ(installer.Focused(), 按钮1);
  installer.Key(VK_TAB);
  EXPECT_EQ(installer.Focused(), 按钮1);
  installer.Key(VK_TAB, true);
  EXPECT_EQ(installer.Focused(), 按钮1);
  installer.Key(VK_RETURN);  // no default button: Enter does nothing
  EXPECT_TRUE(installer.Visible(按钮1));
  EXPECT_EQ(installer.WaitForExit(0), STILL_ACTIVE);
}

TEST(Window, EscAltF4AndTheCloseBoxEachEndWithExitCodeZero) {
  {
    Installer installer;
    ASSERT_TRUE(installer.Started());
    installer.Key(VK_ESCAPE, false, false, false);
    EXPECT_EQ(installer.WaitForExit(10000), 0u);
  }
  {
    Installer installer;
    ASSERT_TRUE(installer.Started());
    installer.Key(VK_F4, false, true, false);
    EXPECT_EQ(installer.WaitForExit(10000), 0u);
  }
  {
    Installer installer;
    ASSERT_TRUE(installer.Started());
    RECT outer;
    GetWindowRect(installer.Window(), &outer);
    // The close box sits at the right end of the title bar.
    LRESULT hit = 0;
    POINT at = {outer.right - 4, outer.top + 4};
    for (; at.x > outer.right - 40; --at.x) {
      hit = SendMessageW(installer.Window(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y + 6));
      if (hit == HTCLOSE) break;
    }
    ASSERT_EQ(hit, HTCLOSE);
    installer.ClickAt({at.x, at.y + 6}, false);
    EXPECT_EQ(installer.WaitForExit(10000), 0u);
  }
}

TEST(Window, FileCarriesItsVersionManifestAndIcon) {
  const std::wstring path = Wide(BinFolder() + "installer.exe");
  DWORD ignored = 0, size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, &block[0]));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);

  HMODULE image = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // the manifest
  ASSERT_NE(found, nullptr);
  std::string manifest(static_cast<const char*>(LockResource(LoadResource(image, found))),
                       SizeofResource(image, found));
  EXPECT_NE(manifest.find("name=\"Installer\" version=\"1.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("level=\"highestAvailable\" uiAccess=\"false\""), std::string::npos);
  // Laid out at each screen's DPI, and known to run on Windows 7 to 11.
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
  for (const char* system : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                             "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"{") + system + "}\"/>"), std::string::npos) << system;

  // One icon image, 128 x 128 at 32 bits per pixel.
  found = FindResourceW(image, L"WindowIcon", MAKEINTRESOURCEW(14));  // the icon group
  ASSERT_NE(found, nullptr);
  auto group = static_cast<const unsigned char*>(LockResource(LoadResource(image, found)));
  EXPECT_EQ(group[4] | group[5] << 8, 1);                  // images in the group
  EXPECT_EQ(group[6], 128);                                // width
  EXPECT_EQ(group[7], 128);                                // height
  EXPECT_EQ(group[6 + 6] | group[6 + 7] << 8, 32);         // bits per pixel
  FreeLibrary(image);
}

TEST(Window, ClickingThePageContainerItselfChangesNoPage) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  RECT container;
  GetWindowRect(installer.Control(选择夹1), &container);
  // Where a tab strip would stand, and an empty middle.
  const POINT spots[] = {{container.left + 20, container.top + 2}, {container.left + 200, container.top + 2},
                         {container.left + 200, container.top + 120}};
  for (POINT spot : spots) {
    installer.ClickAt(spot);
    EXPECT_TRUE(installer.Visible(按钮1));
    EXPECT_FALSE(installer.Visible(编辑框1));
  }
}

// A click the harness cannot aim is never made: no click lands at the screen's corner,
// and the caller learns at once that it did not land.
TEST(Harness, ClicksNoControlTheWindowDoesNotHave) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  bool asked = false;
  EXPECT_FALSE(installer.ClickUntil(12345, [&] { return asked = true; }));
  EXPECT_FALSE(asked) << "nothing was clicked, so nothing can have landed";
  EXPECT_TRUE(installer.Visible(按钮1));
}
