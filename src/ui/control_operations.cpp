#include "ui/control_operations.h"

#include "ui/fatal_error.h"
#include "ui/layout.h"

namespace {
// The program has one window, the layout's; whatever is bound stands for it.
ControlOperations& Window(WindowNumber window) {
  ControlOperations* bound = Seam<ControlOperations>::Bound();
  if (bound == nullptr || window != kInstallerWindowLayout.number) ReportFatalError("内部错误：操作的窗口不存在。");
  return *bound;
}
}  // namespace

// The upper bound comes first: with 5 pages, 7 becomes 4 and -1 becomes 0; with no pages the limit
// of -1 still ends as 0.
int ClampPage(std::int32_t page, int pageCount) {
  if (page > pageCount - 1) page = pageCount - 1;
  return page < 0 ? 0 : page;
}

int ClampPosition(std::int32_t position) {
  if (position < 0) return 0;
  return position > kMaxPosition ? kMaxPosition : position;
}

void SetCurrentPage(WindowNumber window, ControlNumber control, std::int32_t page) {
  Window(window).ShowPage(control, ClampPage(page, kPageCount));
}

OwnedText GetText(WindowNumber window, ControlNumber control) { return OwnedText{Window(window).ReadText(control)}; }

void SetText(WindowNumber window, ControlNumber control, const char* text) {
  Window(window).WriteText(control, text == nullptr ? "" : text);
}

void AppendText(WindowNumber window, ControlNumber control, const char* text) {
  Window(window).AppendToText(control, text == nullptr ? "" : text);
}

void SetDisabled(WindowNumber window, ControlNumber control, std::int32_t disabled) {
  Window(window).WriteDisabled(control, disabled != 0);
}

std::int32_t IsChecked(WindowNumber window, ControlNumber control) {
  return Window(window).ReadTicked(control) ? 1 : 0;
}

void SetPosition(WindowNumber window, ControlNumber control, std::int32_t position) {
  Window(window).WritePosition(control, ClampPosition(position));
}

void SetProgressFailed(WindowNumber window, ControlNumber control) { Window(window).WriteBarFailed(control); }

void DestroyInstallerWindow() { Window(InstallerWindow).QueueDestroy(); }

void PauseMs(std::int32_t milliseconds) {
  Window(InstallerWindow).Pause(milliseconds < 0 ? 0 : milliseconds);
}
