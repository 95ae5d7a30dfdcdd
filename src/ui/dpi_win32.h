// The DPI of the window's screen, and what the system draws at a DPI, through the calls
// that only newer Windows has (Windows 10 from version 1607 on). They are found at run
// time; where they are missing the system DPI serves, which then never changes.
#pragma once
#include <windows.h>

#include "ui/display_scale.h"

// The message that asks a per-monitor window, before it moves to a screen of another
// DPI, for its size there (Windows 10 from version 1703 on).
inline constexpr UINT kGetDpiScaledSize = 0x02E4;

// The DPI the whole system was started with: that of the screen's device context.
int SystemDpi();
// The window's own DPI: GetDpiForWindow, or the system's.
int WindowDpi(HWND window);
// What a frame of these styles adds to the client area at `dpi`: AdjustWindowRectExForDpi,
// or AdjustWindowRectEx at the system's.
WindowSize FrameSizeAt(DWORD style, DWORD exStyle, int dpi);
// A system metric at `dpi`: GetSystemMetricsForDpi, or the system DPI's scaled to it.
int SystemMetricAt(int index, int dpi);
