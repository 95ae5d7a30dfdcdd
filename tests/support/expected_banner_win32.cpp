#include "support/expected_banner_win32.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/banner_win32.h"

namespace support {

std::vector<COLORREF> HalftoneBanner(int width, int height, const RECT& shown) {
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
  // Wine's HALFTONE gives other pixels for another clip.
  IntersectClipRect(memory, shown.left, shown.top, shown.right, shown.bottom);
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

RECT ShownPart(HWND window, const RECT& box) {
  RECT client, shown;
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  IntersectRect(&shown, &client, &box);
  OffsetRect(&shown, -box.left, -box.top);
  return shown;
}

int BannerDifferences(const std::vector<COLORREF>& pixels, int width, int height, const RECT& shown,
                      std::string& report) {
  const std::vector<COLORREF> expected = HalftoneBanner(width, height, shown);
  if (expected.size() != pixels.size() || pixels.empty()) {
    report = "the banner could not be drawn here at that size";
    return width * height;
  }
  int differing = 0;
  for (int y = shown.top; y < shown.bottom; ++y)
    for (int x = shown.left; x < shown.right; ++x) {
      const auto at = static_cast<std::size_t>(y * width + x);
      COLORREF a = pixels[at], b = expected[at];
      int difference = std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                                 std::abs(GetBValue(a) - GetBValue(b))});
      if (difference <= 16) continue;
      if (differing++ < 5) {
        char line[96];
        std::snprintf(line, sizeof line, "at (%d, %d) %06lx instead of %06lx\n", x, y, static_cast<unsigned long>(a),
                      static_cast<unsigned long>(b));
        report += line;
      }
    }
  return differing;
}

}  // namespace support
