/*
 * Finds a program's window by process id and class, drives it with SendInput, and reads it back
 * through window messages and the screen. An Installer starts its process, waits for the window
 * and keeps the handle in window_, which control lookups and waits go through. Injected input goes
 * to whatever lies under the pointer or has the focus, so a control must be visible to be clicked
 * and focused before text is typed. Waiting takes two forms: WM_NULL round trips for a thread that
 * will answer, and polling a condition where a click's handler may go on running.
 */
#include "support/installer_harness_win32.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/folders_win32.h"
#include "support/wide_win32.h"
#include "ui/dpi_win32.h"

namespace support {

bool SaveWindowPicture(HWND window, const char* name) {
  const char* folder = std::getenv("SCREENSHOT_DIR");
  if (folder == nullptr || window == nullptr) return false;
  std::string dir = WinePath(folder);
  CreateDirectoryW(Wide(dir).c_str(), nullptr);
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  // Taken from the screen, not from the window, so whatever covers the window is in the picture
  // too.
  const std::vector<COLORREF> pixels = ScreenPixels(r);
  if (pixels.empty()) return false;
  // A 24-bit file, its rows from the bottom up, each padded to four bytes.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u, size = stride * static_cast<DWORD>(height);
  // Starts zeroed, which leaves the padding zero: 5 pixels take 15 bytes in a stride of (15 + 3) &
  // ~3 = 16.
  std::vector<unsigned char> bits(size);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF c = pixels[static_cast<std::size_t>(y * width + x)];
      unsigned char* p = &bits[(height - 1 - y) * stride + static_cast<DWORD>(x) * 3];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  BITMAPINFOHEADER info = {sizeof info, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  BITMAPFILEHEADER file = {0x4D42, sizeof file + sizeof info + size, 0, 0, sizeof file + sizeof info};
  // At another DPI than 96 the picture says which, beside the one at 96.
  const int dpi = SystemDpi();
  std::string path = dir + "\\" + name + (dpi == kLayoutDpi ? "" : "_" + std::to_string(dpi) + "dpi") + ".bmp";
  bool saved = false;
  if (FILE* out = _wfopen(Wide(path).c_str(), L"wb")) {
    saved = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
            std::fwrite(bits.data(), size, 1, out) == 1;
    std::fclose(out);
  }
  return saved;
}

void WaitUntilHandled(HWND window, DWORD milliseconds) {
  // Input is taken from the queue only when the thread pumps; two round trips with a
  // pause between them see it through, and block while a handler runs.
  for (int i = 0; i < 2; ++i) {
    Sleep(60);
    DWORD_PTR result;
    // A timeout is not reported: with the default 15000 ms a blocked thread holds the caller for
    // about 30 seconds, then this returns as usual.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result);
  }
}

namespace {
struct Search {
  DWORD processId;
  std::wstring windowClass;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match. The Search lives on the caller's stack,
// which is enough because EnumWindows runs its callbacks before it returns.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[64];
  if (owner == search->processId && IsWindowVisible(window) && GetClassNameW(window, name, 64) &&
      lstrcmpiW(name, search->windowClass.c_str()) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct ChildSearch {
  ControlNumber number;
  HWND found;
};

// EnumChildWindows visits children of children too, so a control inside a page container is found
// by its number alone.
BOOL CALLBACK MatchChild(HWND window, LPARAM parameter) {
  auto search = reinterpret_cast<ChildSearch*>(parameter);
  if (static_cast<ControlNumber>(GetDlgCtrlID(window)) == search->number) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

void Send(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}
}  // namespace

double NowMilliseconds() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Looks at least once, even with a limit of 0, and counts only the pauses: with 50 it looks at 0,
// 20, 40 and 60.
HWND FindProcessWindow(DWORD processId, const char* windowClass, DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 20) {
    Search search = {processId, Wide(windowClass), nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr || waited >= milliseconds) return search.found;
    Sleep(20);
  }
}

bool WaitUntilGone(HWND window) {
  for (int tries = 0; tries < 750 && IsWindow(window); ++tries) Sleep(20);
  return !IsWindow(window);
}

std::wstring WindowTextInUtf16(HWND window) {
  // GetWindowText reads only captions across processes; a control's text needs the message.
  DWORD_PTR length = 0, got = 0;
  SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 15000, &length);
  // The extra unit is for the terminator that WM_GETTEXT writes but leaves out of its count, so
  // the resize to `got` drops it. Both numbers start at 0, so no answer means an empty text.
  std::wstring text(length + 1, L'\0');
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 15000, &got);
  text.resize(got);
  return text;
}

std::string WindowText(HWND window) { return Utf8(WindowTextInUtf16(window)); }

COLORREF ScreenPixel(POINT screen) {
  HDC dc = GetDC(nullptr);
  COLORREF colour = GetPixel(dc, screen.x, screen.y);
  ReleaseDC(nullptr, dc);
  return colour;
}

std::vector<COLORREF> ScreenPixels(const RECT& screen) {
  const int width = screen.right - screen.left, height = screen.bottom - screen.top;
  std::vector<COLORREF> pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info = {};
  // The negative height puts the top row first in memory, the order the caller is promised. At 32
  // bits a pixel rows need no padding, so pixel i starts at byte 4 * i, blue first.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC display = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(display);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(display, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, display, screen.left, screen.top, SRCCOPY);
  // GDI may still hold the copy in its batch; it must be carried out before the bits are read
  // directly.
  GdiFlush();
  const auto* bgrx = static_cast<const unsigned char*>(bits);
  for (int i = 0; i < width * height; ++i) pixels.push_back(RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, display);
  return pixels;
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

POINT ScreenCentre(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return Centre(r);
}

Installer::Installer(const char* exe) : process_(BinFolder() + exe) { WaitForWindow(); }

Installer::Installer(const std::wstring& path, const std::wstring& workingFolder)
    : process_(path, workingFolder.c_str()) {
  WaitForWindow();
}

// The process being idle does not prove that its window shows, so the window is polled for
// afterwards. If it never appears, window_ stays null and Started() is false even though the
// process may be running.
void Installer::WaitForWindow() {
  if (!process_.Started()) return;
  process_.WaitUntilIdle(15000);
  window_ = FindProcessWindow(process_.Id(), "InstallerWindow", 15000);
  if (window_ != nullptr) WaitIdle();
}

HWND Installer::Control(ControlNumber number) const {
  ChildSearch search = {number, nullptr};
  if (window_ != nullptr) EnumChildWindows(window_, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Installer::WaitForPicker() const {
  HWND picker = FindProcessWindow(process_.Id(), "#32770", 15000);
  if (picker != nullptr) WaitUntilHandled(picker);
  return picker;
}

void Installer::WaitIdle() {
  // The click or key just sent may have closed the window, hence the IsWindow check.
  if (window_ != nullptr && IsWindow(window_)) WaitUntilHandled(window_);
}

void Installer::ClickAt(POINT at, bool wait) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> inputs(3);
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // Absolute mouse positions run from 0 to 65535 across the primary screen, whatever its size:
    // at 1024 pixels wide, x = 1023 gives 65535 and x = 512 gives 32800.
    input.mi.dx = MulDiv(at.x, 65535, width - 1);
    input.mi.dy = MulDiv(at.y, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  }
  // Press and release carry the position as well, so a pointer moved in the meantime is brought
  // back to the target.
  inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  // The pointer arrives and rests before the button goes down, as a person's does. The
  // wait is short, since the window may be busy or behind a modal loop.
  std::vector<INPUT> arrive(inputs.begin(), inputs.begin() + 1);
  Send(arrive);
  Sleep(20);
  DWORD_PTR result;
  if (window_ != nullptr) SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 100, &result);
  Send(inputs);
  if (wait) WaitIdle();
}

bool Installer::ControlCentre(ControlNumber number, POINT& centre) const {
  HWND control = Control(number);
  if (control == nullptr) {
    std::fprintf(stderr, "the window has no control %lu to click\n", static_cast<unsigned long>(number));
    return false;
  }
  centre = ScreenCentre(control);
  return true;
}

void Installer::Click(ControlNumber number, bool wait) {
  POINT centre;
  if (ControlCentre(number, centre)) ClickAt(centre, wait);
}

// Modifiers go down before the key and come up after it, in reverse order: Shift+Home is Shift
// down, Home down, Home up, Shift up.
void Installer::Key(WORD virtualKey, bool shift, bool alt, bool wait) {
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  if (alt) inputs.push_back(KeyInput(VK_MENU, false));
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  if (alt) inputs.push_back(KeyInput(VK_MENU, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  Send(inputs);
  if (wait) WaitIdle();
}

void Installer::Type(const char* utf8Text) { Type(Wide(utf8Text)); }

void Installer::Type(const std::wstring& text) {
  std::vector<INPUT> inputs;
  // A character outside the basic plane is two units here, and so four events.
  for (wchar_t unit : text) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  Send(inputs);
  WaitIdle();
}

// `landed` must describe a state that lasts and shows within two seconds of the click. Otherwise a
// click that did work is repeated, which on a check box would undo it. It is polled instead of
// waiting for the handler, which may be in a modal loop.
bool Installer::ClickAtUntil(POINT screen, const std::function<bool()>& landed) {
  for (int click = 0; click < 3; ++click) {
    if (click > 0) std::fprintf(stderr, "a click at (%ld, %ld) was lost; clicking again\n", screen.x, screen.y);
    ClickAt(screen, false);
    for (int waited = 0; waited < 2000; waited += 20) {
      if (landed()) return true;
      Sleep(20);
    }
  }
  return false;
}

bool Installer::ClickUntil(ControlNumber number, const std::function<bool()>& landed) {
  POINT centre;
  return ControlCentre(number, centre) && ClickAtUntil(centre, landed);
}

bool Installer::ToDirectoryPage(const char* base) {
  const bool there = ClickUntil(按钮1, [this] { return Visible(选择框1); }) &&
                     ClickUntil(选择框1, [this] { return Enabled(按钮2); }) &&
                     ClickUntil(按钮2, [this] { return Visible(编辑框2); });
  // ClickUntil returns while the last handler may still be running; let it finish before the edit
  // box is clicked.
  WaitIdle();
  if (!there || base == nullptr) return there;
  if (!ClickUntil(编辑框2, [this] { return Focused() == 编辑框2; })) return false;
  // End and then Shift+Home select the whole line, so the typing replaces it. An empty base types
  // nothing and leaves the old text selected.
  Key(VK_END);
  Key(VK_HOME, true);
  Type(base);
  return true;
}

// For a number the window does not have, Control gives null, which reads as not visible and not
// enabled.
bool Installer::Visible(ControlNumber number) const { return IsWindowVisible(Control(number)) != FALSE; }
bool Installer::Enabled(ControlNumber number) const { return IsWindowEnabled(Control(number)) != FALSE; }

ControlNumber Installer::Focused() const {
  // GetFocus knows only the calling thread's focus; this asks about the installer's thread from
  // outside.
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.ThreadId(), &info) || info.hwndFocus == nullptr) return 0;
  if (info.hwndFocus == window_) return WindowItself;
  return IsChild(window_, info.hwndFocus) ? static_cast<ControlNumber>(GetDlgCtrlID(info.hwndFocus)) : 0;
}

}  // namespace support
