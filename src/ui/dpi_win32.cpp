#include "ui/dpi_win32.h"

namespace {
struct NewerCalls {
  UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
  BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
  int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
};

template <typename Function>
void Find(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Looked up once. The window's first call into user32 (the class registration) has
// loaded it by the time any of these is asked.
const NewerCalls& Calls() {
  static const NewerCalls calls = [] {
    NewerCalls found;
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
      Find(user32, "GetDpiForWindow", found.getDpiForWindow);
      Find(user32, "AdjustWindowRectExForDpi", found.adjustWindowRectExForDpi);
      Find(user32, "GetSystemMetricsForDpi", found.getSystemMetricsForDpi);
    }
    return found;
  }();
  return calls;
}
}  // namespace

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kLayoutDpi;
}

int WindowDpi(HWND window) {
  UINT dpi = Calls().getDpiForWindow != nullptr ? Calls().getDpiForWindow(window) : 0;
  return dpi != 0 ? static_cast<int>(dpi) : SystemDpi();
}

WindowSize FrameSizeAt(DWORD style, DWORD exStyle, int dpi) {
  RECT r = {0, 0, 0, 0};
  if (Calls().adjustWindowRectExForDpi == nullptr ||
      !Calls().adjustWindowRectExForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}

int SystemMetricAt(int index, int dpi) {
  if (Calls().getSystemMetricsForDpi != nullptr) return Calls().getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
  return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}
