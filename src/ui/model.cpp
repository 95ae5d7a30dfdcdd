/*
 * Plays the installer window in memory: records built from the layout table hold the controls'
 * state, and calls_ logs the operations that change something, in order. Operations from handlers
 * and simulated user actions both change the records first and then raise events, whose handlers
 * may call back in before the method returns. Destruction is either queued and carried out by
 * RunQueuedRequests, or immediate through RequestClose.
 */
#include "ui/model.h"

#include "ui/events.h"
#include "ui/fatal_error.h"

InMemoryWindow::InMemoryWindow() {
  records_.reserve(kControlCount);
  for (const ControlRow& row : kControls)
    records_.push_back({&row, (row.flags & kDisabled) != 0, false, 0, false, row.text == nullptr ? "" : row.text});
}

// A wrong kind or a destroyed window counts as a missing control and ends the process, so callers
// need no check of their own.
InMemoryWindow::Record& InMemoryWindow::At(ControlNumber control, ControlKind kind) {
  for (Record& record : records_)
    if (record.row->number == control && record.row->kind == kind && exists_) return record;
  ReportMissingControl();
}

// Does not look at exists_, so a control's state can still be read after the window is destroyed.
const InMemoryWindow::Record& InMemoryWindow::At(ControlNumber control) const {
  for (const Record& record : records_)
    if (record.row->number == control) return record;
  ReportMissingControl();
}

void InMemoryWindow::ShowPage(ControlNumber container, int page) {
  // Called only for its check that the container exists.
  At(container, ControlKind::PageContainer);
  currentPage_ = page;
  calls_.push_back({Call::Page, container, page, {}});
}

Text InMemoryWindow::ReadText(ControlNumber edit) {
  const std::string& content = At(edit, ControlKind::EditBox).content;
  return content.empty() ? nullptr : CopyText(content.data(), content.size());
}

void InMemoryWindow::WriteText(ControlNumber edit, const char* text) {
  At(edit, ControlKind::EditBox).content = text;
  calls_.push_back({Call::Write, edit, 0, text});
  // Raised last, so a handler that reads the box gets the new text. It is raised even when the
  // text is unchanged.
  RaiseEvent(InstallerWindow, edit, Event::TextChanged);
}

void InMemoryWindow::AppendToText(ControlNumber edit, const char* text) {
  At(edit, ControlKind::EditBox).content += text;
  calls_.push_back({Call::Append, edit, 0, text});
  RaiseEvent(InstallerWindow, edit, Event::TextChanged);
}

void InMemoryWindow::WriteDisabled(ControlNumber control, bool disabled) {
  const_cast<Record&>(At(control)).disabled = disabled;  // any kind
  calls_.push_back({Call::Disabled, control, disabled ? 1 : 0, {}});
}

bool InMemoryWindow::ReadTicked(ControlNumber checkBox) { return At(checkBox, ControlKind::CheckBox).ticked; }

void InMemoryWindow::WritePosition(ControlNumber bar, int position) {
  At(bar, ControlKind::ProgressBar).position = position;
  calls_.push_back({Call::Position, bar, position, {}});
}

void InMemoryWindow::WriteBarFailed(ControlNumber bar) {
  At(bar, ControlKind::ProgressBar).failed = true;
  calls_.push_back({Call::BarFailed, bar, 0, {}});
}

void InMemoryWindow::QueueDestroy() {
  pendingDestruction_ = true;
  // Every request is counted, but pendingDestruction_ stays a single flag: two requests before a
  // run make one destruction, and the second finds the flag cleared.
  ++queuedDestroys_;
  calls_.push_back({Call::Destroy, WindowItself, 0, {}});
}

void InMemoryWindow::Pause(int milliseconds) { calls_.push_back({Call::Pause, 0, milliseconds, {}}); }

void InMemoryWindow::Click(ControlNumber control) {
  if (!exists_ || !Shown(control) || Disabled(control)) return;
  // A check box flips before its handler runs, so IsChecked there gives the new state.
  for (Record& record : records_)
    if (record.row->number == control && record.row->kind == ControlKind::CheckBox) record.ticked = !record.ticked;
  RaiseEvent(InstallerWindow, control, Event::Click);
}

// Acts as the user would, so a hidden or disabled box ignores it, and calls_ gets no entry, unlike
// WriteText.
void InMemoryWindow::Type(ControlNumber edit, const std::string& content) {
  if (!exists_ || !Shown(edit) || Disabled(edit)) return;
  At(edit, ControlKind::EditBox).content = content;
  RaiseEvent(InstallerWindow, edit, Event::TextChanged);
}

// Handlers return nothing, so the one for CloseQuery cannot refuse: destruction follows at once,
// without the queue.
void InMemoryWindow::RequestClose() {
  if (!exists_) return;
  RaiseEvent(InstallerWindow, WindowItself, Event::CloseQuery);
  Destroy();
}

void InMemoryWindow::RunQueuedRequests() {
  // The count drops only after Destroy returns, so a request queued by a handler during
  // destruction is consumed by this same loop, where Destroy then does nothing.
  for (; queuedDestroys_ > 0; --queuedDestroys_) {
    if (!pendingDestruction_) continue;
    pendingDestruction_ = false;
    Destroy();
  }
}

void InMemoryWindow::Destroy() {
  if (!exists_) return;
  // The window still exists while this handler runs, so it can use the controls one last time.
  RaiseEvent(InstallerWindow, WindowItself, Event::AboutToBeDestroyed);
  exists_ = false;
}

bool InMemoryWindow::Shown(ControlNumber control) const {
  const Record& record = At(control);
  if (!exists_ || (record.row->flags & kVisible) == 0) return false;
  return record.row->page == kOnWindow || record.row->page == currentPage_;
}

bool InMemoryWindow::Disabled(ControlNumber control) const { return At(control).disabled; }
bool InMemoryWindow::Ticked(ControlNumber checkBox) const { return At(checkBox).ticked; }
const std::string& InMemoryWindow::Content(ControlNumber edit) const { return At(edit).content; }
int InMemoryWindow::Position(ControlNumber bar) const { return At(bar).position; }

bool InMemoryWindow::BarFailed(ControlNumber bar) const { return At(bar).failed; }

// What the bar would display, as opposed to the stored value: after a write of 150, Position gives
// 150 and this gives 100.
int InMemoryWindow::ShownPosition(ControlNumber bar) const {
  int position = At(bar).position;
  if (position < kBarMinimum) return kBarMinimum;
  return position > kBarMaximum ? kBarMaximum : position;
}
