/*
 * Starts the installer as a child process, drives it with injected mouse and keyboard input, and
 * reads its windows from outside. Start obtains the process and its main window, on which the
 * other methods depend; control numbers are turned into window handles afresh at each use. Input
 * goes through the desktop's shared queue, so pointer, focus and foreground window matter. After
 * input, a caller waits for the window to handle it or polls for the expected effect before
 * checking anything.
 */
#include "e2e/harness.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

// Wine's Z: drive is the Unix root, so the path must be absolute: /tmp/shots becomes Z:\tmp\shots.
std::string WinePath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Copies the screen's pixels, so whatever covers the window is in the picture too. Without
// SCREENSHOT_DIR it returns false.
bool SaveWindowPicture(HWND window, const char* name) {
  const char* folder = std::getenv("SCREENSHOT_DIR");
  if (folder == nullptr || window == nullptr) return false;
  std::string dir = WinePath(folder);
  CreateDirectoryA(dir.c_str(), nullptr);
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  // A positive height stores the rows bottom up, as a BMP file does, so the bits can be written
  // out as they lie.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GDI may still hold the copy in its queue; it must be done before bits is read directly.
  GdiFlush();
  // BMP rows are padded to a multiple of 4 bytes: a width of 101 needs 303, and (303 + 3) & ~3
  // gives 304.
  const DWORD stride = (width * 3 + 3) & ~3, size = stride * height;
  BITMAPFILEHEADER file = {0x4D42, sizeof file + sizeof info.bmiHeader + size, 0, 0,
                           sizeof file + sizeof info.bmiHeader};
  std::string path = dir + "\\" + name + ".bmp";
  bool saved = false;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    saved = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
            std::fwrite(bits, size, 1, out) == 1;
    std::fclose(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return saved;
}

void WaitUntilHandled(HWND window, DWORD milliseconds) {
  // Input is taken from the queue only when the thread pumps; two round trips with a
  // pause between them see it through, and block while a handler runs.
  for (int i = 0; i < 2; ++i) {
    Sleep(60);
    DWORD_PTR result;
    // A timeout is not reported: with 1000, the two rounds end after about 2120 ms at most,
    // handled or not.
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result);
  }
}

namespace {
struct Search {
  DWORD processId;
  const char* windowClass;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64];
  if (owner == search->processId && IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) &&
      lstrcmpiA(name, search->windowClass) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct ChildSearch {
  ControlNumber number;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM parameter) {
  auto search = reinterpret_cast<ChildSearch*>(parameter);
  // The enumeration goes down into nested children too, so a control number must be unique in the
  // whole window.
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
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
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

HWND FindProcessWindow(DWORD processId, const char* windowClass, DWORD milliseconds) {
  // Looks first and sleeps after, so a limit of 0 is one look, and 50 gives looks at 0, 20, 40 and
  // 60.
  for (DWORD waited = 0;; waited += 20) {
    Search search = {processId, windowClass, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr || waited >= milliseconds) return search.found;
    Sleep(20);
  }
}

bool WaitUntilGone(HWND window) {
  for (int tries = 0; tries < 750 && IsWindow(window); ++tries) Sleep(20);
  return !IsWindow(window);
}

Installer::Installer(const char* exe, const char* workingFolder) {
  const std::wstring folder = workingFolder == nullptr ? L"" : Wide(workingFolder);
  Start(Wide(BinFolder() + exe), workingFolder == nullptr ? nullptr : folder.c_str());
}

Installer::Installer(const std::wstring& path, const std::wstring& workingFolder) {
  Start(path, workingFolder.c_str());
}

void Installer::Start(const std::wstring& path, const wchar_t* workingFolder) {
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, workingFolder, &startup,
                      &process_))
    return;
  WaitForInputIdle(process_.hProcess, 15000);
  window_ = FindProcessWindow(process_.dwProcessId, "InstallerWindow", 15000);
  if (window_ != nullptr) WaitIdle();
}

Installer::~Installer() {
  if (process_.hProcess == nullptr) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 1);
    // TerminateProcess returns before the process is gone; the wait gives it up to 5 seconds to
    // let go of its files.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND Installer::Control(ControlNumber number) const {
  ChildSearch search = {number, nullptr};
  if (window_ != nullptr) EnumChildWindows(window_, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Installer::WaitForPicker() const {
  HWND picker = FindProcessWindow(process_.dwProcessId, "#32770", 15000);
  if (picker != nullptr) WaitUntilHandled(picker);
  return picker;
}

void Installer::WaitIdle() {
  if (window_ != nullptr && IsWindow(window_)) WaitUntilHandled(window_);
}

void Installer::ClickAt(POINT at, bool wait) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> inputs(3);
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the screen: x 512 on a width of 1024 becomes
    // 32800.
    input.mi.dx = MulDiv(at.x, 65535, width - 1);
    input.mi.dy = MulDiv(at.y, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  }
  // Press and release carry the position as well, so they land there even if the pointer was moved
  // meanwhile.
  inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  // The pointer arrives and rests before the button goes down, as a person's does. The
  // wait is short, since the window may be busy or behind a modal loop.
  std::vector<INPUT> arrive(inputs.begin(), inputs.begin() + 1);
  Send(arrive);
  Sleep(20);
  DWORD_PTR result;
  if (window_ != nullptr) SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 100, &result);
  Send(inputs);
  if (wait) WaitIdle();
}

POINT Installer::Centre(ControlNumber number) const {
  RECT r = {};
  GetWindowRect(Control(number), &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Installer::Click(ControlNumber number, bool wait) { ClickAt(Centre(number), wait); }

// Modifiers go down first and come up last: Shift+Home is Shift down, Home down, Home up, Shift
// up.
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

void Installer::Type(const char* gbkText) { Type(Wide(gbkText)); }

void Installer::Type(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t unit : text) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    // Each UTF-16 unit goes as a character with no virtual key, so the keyboard layout does not
    // matter.
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  Send(inputs);
  WaitIdle();
}

// Up to three clicks, each given about 2 seconds of polling. A condition that turns true later
// than that brings another click, which on a toggle undoes the first.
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
  return ClickAtUntil(Centre(number), landed);
}

bool Installer::ToDirectoryPage(const char* base) {
  // Each step's effect is what the next one needs: the first button shows the checkbox, ticking it
  // enables the second button, and that shows the box. The first failure stops the chain.
  const bool there = ClickUntil(按钮1, [this] { return Visible(选择框1); }) &&
                     ClickUntil(选择框1, [this] { return Enabled(按钮2); }) &&
                     ClickUntil(按钮2, [this] { return Visible(编辑框2); });
  WaitIdle();
  if (!there || base == nullptr) return there;
  if (!ClickUntil(编辑框2, [this] { return Focused() == 编辑框2; })) return false;
  Key(VK_END);
  // Shift+Home from the end selects the line, so the typed text replaces it.
  Key(VK_HOME, true);
  Type(base);
  return true;
}

std::string Installer::Text(ControlNumber number) const { return Gbk(TextInUtf16(number)); }

std::wstring Installer::TextInUtf16(ControlNumber number) const {
  // GetWindowText reads only captions across processes; a control's text needs the message.
  HWND control = Control(number);
  DWORD_PTR length = 0, got = 0;
  SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 15000, &length);
  // WM_GETTEXT counts the terminator in the size but not in its result: for 下一步 the buffer is 4,
  // got is 3, and resize drops the rest.
  std::wstring text(length + 1, L'\0');
  SendMessageTimeoutW(control, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 15000, &got);
  text.resize(got);
  return text;
}

bool Installer::Visible(ControlNumber number) const { return IsWindowVisible(Control(number)) != FALSE; }
// Looks at the control's own state alone: while the picker keeps the installer's window disabled,
// its buttons can still read as enabled.
bool Installer::Enabled(ControlNumber number) const { return IsWindowEnabled(Control(number)) != FALSE; }

ControlNumber Installer::Focused() const {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.dwThreadId, &info) || info.hwndFocus == nullptr) return 0;
  if (info.hwndFocus == window_) return WindowItself;
  // Focus outside the installer's window, as in the picker, gives 0, so a foreign control's id is
  // not mistaken for a control number.
  return IsChild(window_, info.hwndFocus) ? static_cast<ControlNumber>(GetDlgCtrlID(info.hwndFocus)) : 0;
}

DWORD Installer::WaitForExit(DWORD milliseconds) {
  WaitForSingleObject(process_.hProcess, milliseconds);
  // Returned unchanged when the process has not ended in time, so compare with the expected code.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}
