/*
 * Makes the window on the calling thread, so a message sent to a control is handled before the
 * call returns, while posted ones wait for Pump. The constructor loads the layout and pumps once;
 * the readers and actions reach their controls through Find.
 */
#include "support/real_window_win32.h"

#include <commctrl.h>

#include "support/wide_win32.h"

namespace support {

RealWindow::RealWindow() {
  loaded_ = window_.Load(kInstallerWindowLayout, GetModuleHandleW(nullptr));
  Pump();
}

RealWindow::~RealWindow() {
  // A test may already have closed the window, so it is destroyed only if it still exists.
  if (window_.Exists()) DestroyWindow(window_.handle());
}

HWND RealWindow::Find(ControlNumber number) const {
  HWND container = GetDlgItem(window_.handle(), static_cast<int>(选择夹1));
  HWND direct = GetDlgItem(window_.handle(), static_cast<int>(number));
  // GetDlgItem sees direct children only, so controls on the pages are looked for in 选择夹1.
  return direct != nullptr ? direct : GetDlgItem(container, static_cast<int>(number));
}

void RealWindow::Pump() {
  MSG message;
  // Returns once the queue is empty and does not wait for more.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool RealWindow::Visible(ControlNumber control) { return IsWindowVisible(Find(control)) != FALSE; }
bool RealWindow::Enabled(ControlNumber control) { return IsWindowEnabled(Find(control)) != FALSE; }

std::string RealWindow::Content(ControlNumber edit) {
  HWND box = Find(edit);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

int RealWindow::BarPosition(ControlNumber bar) { return static_cast<int>(SendMessageW(Find(bar), PBM_GETPOS, 0, 0)); }

// As the mouse would: the box toggles itself and tells its parent, whose click event runs.
void RealWindow::ClickCheckBox(ControlNumber checkBox) {
  SendMessageW(Find(checkBox), BM_CLICK, 0, 0);
  Pump();
}

void RealWindow::Select(ControlNumber edit, int start, int end) { SendMessageW(Find(edit), EM_SETSEL, start, end); }

}  // namespace support
