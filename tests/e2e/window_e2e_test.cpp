// The window as the person sees it: place, frame, controls, focus and the ways out.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/folders_win32.h"
#include "support/installer_harness_win32.h"
#include "support/wide_win32.h"
#include "ui/banner_win32.h"
#include "ui/layout.h"
#include "ui/placement.h"

using namespace support;

namespace {
// The banner stretched to `width` x `height` with HALFTONE, row by row from the top.
std::vector<COLORREF> HalftoneBanner(int width, int height) {
  DecodedPicture picture;
  if (!DecodeJpeg(RecordBytes(BannerPicture), picture)) return {};
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC memory = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SetStretchBltMode(memory, HALFTONE);
  SetBrushOrgEx(memory, 0, 0, nullptr);
  StretchDIBits(memory, 0, 0, width, height, 0, 0, 580, 260, picture.bits, &picture.info, DIB_RGB_COLORS, SRCCOPY);
  GdiFlush();
  std::vector<COLORREF> pixels;
  const auto* bgrx = static_cast<const unsigned char*>(bits);
  for (int i = 0; i < width * height; ++i) pixels.push_back(RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

RECT InContainer(const Installer& installer, ControlNumber number) {
  RECT r;
  GetWindowRect(installer.Control(number), &r);
  MapWindowPoints(nullptr, installer.Control(选择夹1), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

TEST(Window, OpensCentredWithItsTitleSizeAndFixedFrame) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  HWND window = installer.Window();

  EXPECT_EQ(WindowText(window), "鹭汀浏览器 安装");

  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, 435);
  EXPECT_EQ(outer.bottom - outer.top, 421);
  WindowOrigin expected = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 435, 421);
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

  RECT box, client;
  GetWindowRect(installer.Control(图片框1), &box);
  GetClientRect(installer.Window(), &client);
  MapWindowPoints(installer.Window(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int width = box.right - box.left, height = box.bottom - box.top;
  const std::vector<COLORREF> shown = ScreenPixels(box);
  const std::vector<COLORREF> expected = HalftoneBanner(width, height);
  ASSERT_EQ(shown.size(), expected.size());

  // The frame covers what of the box lies outside the client area.
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      POINT at = {box.left + x, box.top + y};
      if (!PtInRect(&client, at)) continue;
      COLORREF a = shown[y * width + x], b = expected[y * width + x];
      int difference = std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                                 std::abs(GetBValue(a) - GetBValue(b))});
      if (difference > 16 && differing++ < 5) ADD_FAILURE() << "at (" << x << ", " << y << ") " << std::hex << a << " instead of " << b;
    }
  EXPECT_EQ(differing, 0);
}

TEST(Window, ControlsStandWhereTheLayoutPutsThem) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  for (const ControlRow& row : kControls) {
    ASSERT_NE(installer.Control(row.number), nullptr) << row.number;
    RECT r;
    if (row.page == kOnWindow) {
      GetWindowRect(installer.Control(row.number), &r);
      MapWindowPoints(nullptr, installer.Window(), reinterpret_cast<POINT*>(&r), 2);
    } else {
      r = InContainer(installer, row.number);
    }
    EXPECT_EQ(r.left, row.rect.left) << row.number;
    EXPECT_EQ(r.top, row.rect.top) << row.number;
    EXPECT_EQ(r.right - r.left, row.rect.width) << row.number;
    EXPECT_EQ(r.bottom - r.top, row.rect.height) << row.number;
    bool expectedShown = row.page == kOnWindow || row.page == 0;
    EXPECT_EQ(installer.Visible(row.number), expectedShown) << row.number;
  }
  EXPECT_FALSE(installer.Enabled(按钮2));
  EXPECT_FALSE(installer.Enabled(按钮7));
  EXPECT_EQ(installer.Text(编辑框2), "C:\\Program Files");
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

  HMODULE image = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // the manifest
  ASSERT_NE(found, nullptr);
  std::string manifest(static_cast<const char*>(LockResource(LoadResource(image, found))),
                       SizeofResource(image, found));
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("level=\"highestAvailable\" uiAccess=\"false\""), std::string::npos);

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
