// The window as a table of control records, for running handlers without a window
// system. Built from the same layout, raising events through the same binding table.
#pragma once
#include <string>
#include <vector>

#include "ui/control_operations.h"
#include "ui/layout.h"

class InMemoryWindow final : public ControlOperations {
 public:
  // One operation as the handlers made it, in order: what tests compare against.
  struct Call {
    enum Kind { Page, Write, Append, Disabled, Position, BarFailed, Pause, Destroy } kind;
    ControlNumber control;
    int value;
    std::string text;
  };

  InMemoryWindow();

  // ControlOperations
  void ShowPage(ControlNumber container, int page) override;
  Text ReadText(ControlNumber edit) override;
  void WriteText(ControlNumber edit, const char* text) override;
  void AppendToText(ControlNumber edit, const char* text) override;
  void WriteDisabled(ControlNumber control, bool disabled) override;
  bool ReadTicked(ControlNumber checkBox) override;
  void WritePosition(ControlNumber bar, int position) override;
  void WriteBarFailed(ControlNumber bar) override;
  void QueueDestroy() override;
  void Pause(int milliseconds) override;

  // The user's actions. A hidden or disabled control takes none of them.
  void Click(ControlNumber control);
  void Type(ControlNumber edit, const std::string& content);
  // Close box, Alt+F4 or Esc: the window goes at once.
  void RequestClose();
  // The loop taking what handlers queued: the destroy requests.
  void RunQueuedRequests();

  // What the user would see.
  bool Shown(ControlNumber control) const;
  bool Disabled(ControlNumber control) const;
  bool Ticked(ControlNumber checkBox) const;
  const std::string& Content(ControlNumber edit) const;
  int Position(ControlNumber bar) const;       // as recorded, 0..32767
  int ShownPosition(ControlNumber bar) const;  // within the bar's range
  bool BarFailed(ControlNumber bar) const;
  int CurrentPage() const { return currentPage_; }
  bool Exists() const { return exists_; }
  bool PendingDestruction() const { return pendingDestruction_; }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  struct Record {
    const ControlRow* row;
    bool disabled;
    bool ticked;
    int position;
    bool failed;
    std::string content;
  };

  Record& At(ControlNumber control, ControlKind kind);
  const Record& At(ControlNumber control) const;
  void Destroy();

  std::vector<Record> records_;
  int currentPage_ = 0;
  bool exists_ = true;
  bool pendingDestruction_ = false;
  int queuedDestroys_ = 0;
  std::vector<Call> calls_;
};
