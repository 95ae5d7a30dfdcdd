// Drives the real installer.exe from outside, as a person would: real mouse and
// keyboard input, controls read through the window system, the exit code at the end.
// Beside it, what a driver needs of other programs' windows.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/child_process_win32.h"
#include "ui/controls.h"

namespace support {

// Saves a top-level window as $SCREENSHOT_DIR/<name>.bmp, or <name>_<dpi>dpi.bmp where the
// screen's DPI is not 96; false without the folder.
bool SaveWindowPicture(HWND window, const char* name);
// Waits until the thread that owns the window has handled all input sent so far.
void WaitUntilHandled(HWND window, DWORD milliseconds = 15000);
// A steady clock in milliseconds, for the benchmarks' drivers.
double NowMilliseconds();
// The visible top-level window of the process with that window class, or null.
HWND FindProcessWindow(DWORD processId, const char* windowClass, DWORD milliseconds);
// The text of a window or control of any process, captions and edit boxes alike, read
// in UTF-16: as UTF-8, and as it is.
std::string WindowText(HWND window);
std::wstring WindowTextInUtf16(HWND window);
// The colour the screen shows at a point, read back from the display.
COLORREF ScreenPixel(POINT screen);
// What the screen shows in a rectangle, row by row from the top, one COLORREF a pixel.
std::vector<COLORREF> ScreenPixels(const RECT& screen);
// The middle of a rectangle; of a window's rectangle on the screen.
POINT Centre(const RECT& r);
POINT ScreenCentre(HWND window);
// Whether the window has gone within 15 seconds.
bool WaitUntilGone(HWND window);

class Installer {
 public:
  // Starts bin/<exe> and waits until InstallerWindow is visible and its thread idle.
  explicit Installer(const char* exe = "installer.exe");
  // The same for the program at `path`, started in `workingFolder`.
  Installer(const std::wstring& path, const std::wstring& workingFolder);
  // Ends the process if it still runs.
  ~Installer() = default;
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  bool Started() const { return window_ != nullptr; }
  HWND Window() const { return window_; }
  DWORD ProcessId() const { return process_.Id(); }
  HANDLE Process() const { return process_.Handle(); }
  // The control of that number, null when the window has none.
  HWND Control(ControlNumber number) const;

  // A real left click at the control's centre; waits until handled unless told not to.
  // A control the window does not have is not clicked, and said so.
  void Click(ControlNumber number, bool wait = true);
  // A real click at a point of the screen.
  void ClickAt(POINT screen, bool wait = true);
  // Clicks until `landed` holds, waiting two seconds after each click before trying
  // again: under Wine a real click is now and then lost. False after three clicks, and
  // at once, without a click, for a control the window does not have. Returns once
  // `landed` holds, without waiting for the handler to end.
  bool ClickUntil(ControlNumber number, const std::function<bool()>& landed);
  bool ClickAtUntil(POINT screen, const std::function<bool()>& landed);
  // A real key press and release, with Shift or Alt held when asked.
  void Key(WORD virtualKey, bool shift = false, bool alt = false, bool wait = true);
  // Real typing of text into the focused control, each UTF-16 unit a key of its own.
  void Type(const char* utf8Text);
  void Type(const std::wstring& text);
  // Through the welcome and statement pages to the directory page by mouse, ticking the
  // agreement on the way; with a base given, types it over the box's text. False when a
  // page did not follow its click.
  bool ToDirectoryPage(const char* base = nullptr);

  // The control's text read in UTF-16, as UTF-8.
  std::string Text(ControlNumber number) const { return WindowText(Control(number)); }
  std::wstring TextInUtf16(ControlNumber number) const { return WindowTextInUtf16(Control(number)); }
  bool Visible(ControlNumber number) const;
  bool Enabled(ControlNumber number) const;
  // The control with the keyboard focus, 0 when none of the window's controls has it.
  ControlNumber Focused() const;
  // Input handled and the window painted.
  void WaitIdle();
  // The full 32-bit exit code, or STILL_ACTIVE when the process runs on.
  DWORD WaitForExit(DWORD milliseconds) const { return process_.WaitForExit(milliseconds); }
  bool Screenshot(const char* name) const { return SaveWindowPicture(window_, name); }
  // The folder picker that the browse button opened, filled and painted; null when none
  // showed. Its modal loop runs on the installer's thread, so waiting on that thread
  // would not end while it is open: the dialog is looked for instead.
  HWND WaitForPicker() const;

 private:
  // The control's centre on the screen; false when the window has no such control.
  bool ControlCentre(ControlNumber number, POINT& centre) const;
  // Once started: waits until InstallerWindow is visible and its thread idle.
  void WaitForWindow();

  ChildProcess process_;
  HWND window_ = nullptr;
};

}  // namespace support
