// The layout's lengths are its figures at 96 DPI. At the DPI of the window's screen each
// is scaled by one rule, applied only where the real window places its controls and makes
// its fonts: the layout table, the in-memory model and the handlers keep the 96-DPI figures.
#pragma once
#include "ui/layout.h"

inline constexpr int kLayoutDpi = 96;

// value x dpi / 96 to the nearest pixel, a half away from zero: the rounding of Windows'
// MulDiv(value, dpi, 96), against which the Windows ring checks it.
constexpr int Scaled(int value, int dpi) {
  const long long product = static_cast<long long>(value) * dpi, half = kLayoutDpi / 2;
  return static_cast<int>((product < 0 ? product - half : product + half) / kLayoutDpi);
}

// Each of the four scaled on its own, as the layout gives each.
constexpr LayoutRect Scaled(const LayoutRect& rect, int dpi) {
  return {Scaled(rect.left, dpi), Scaled(rect.top, dpi), Scaled(rect.width, dpi), Scaled(rect.height, dpi)};
}

struct WindowSize {
  int width, height;
};

// The page container's bottom edge in the window's client area, at 96 DPI.
constexpr int PageContainerBottom() {
  for (const ControlRow& row : kControls)
    if (row.kind == ControlKind::PageContainer) return row.rect.top + row.rect.height;
  return 0;
}

// The outer size at `dpi`, where the frame and caption take `frame` of it (the outer size
// less the client area): the 96-DPI size scaled, and taller where they grow faster than
// the scale, so that the client area always reaches the page container's bottom edge.
// The width is only scaled: at 96 DPI the frame covers the banner's last 3 columns, and
// the layout has it so.
constexpr WindowSize OuterSizeAt(const WindowLayout& layout, int dpi, WindowSize frame) {
  const int height = Scaled(layout.outerHeight, dpi), needed = Scaled(PageContainerBottom(), dpi) + frame.height;
  return {Scaled(layout.outerWidth, dpi), height < needed ? needed : height};
}
