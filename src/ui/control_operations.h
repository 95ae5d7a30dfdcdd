// The operations through which handlers act on controls. They dispatch to whichever
// window is bound as Seam<ControlOperations>: the real one or the in-memory model.
#pragma once
#include <cstdint>

#include "ui/controls.h"
#include "ui/seam.h"
#include "ui/text.h"

// What a bound window provides. Arguments arrive already converted and clamped:
// pages within the container, positions within 0..32767, texts never absent.
class ControlOperations {
 public:
  virtual void ShowPage(ControlNumber container, int page) = 0;
  virtual Text ReadText(ControlNumber edit) = 0;  // absent when the box is empty
  virtual void WriteText(ControlNumber edit, const char* text) = 0;
  virtual void AppendToText(ControlNumber edit, const char* text) = 0;
  virtual void WriteDisabled(ControlNumber control, bool disabled) = 0;
  virtual bool ReadTicked(ControlNumber checkBox) = 0;
  virtual void WritePosition(ControlNumber bar, int position) = 0;
  virtual void WriteBarFailed(ControlNumber bar) = 0;
  virtual void QueueDestroy() = 0;
  virtual void Pause(int milliseconds) = 0;

 protected:
  ~ControlOperations() = default;
};

inline constexpr std::int32_t kMaxPosition = 32767;

void SetCurrentPage(WindowNumber window, ControlNumber control, std::int32_t page);
// Absent when the box is empty.
OwnedText GetText(WindowNumber window, ControlNumber control);
void SetText(WindowNumber window, ControlNumber control, const char* text);
void AppendText(WindowNumber window, ControlNumber control, const char* text);
void SetDisabled(WindowNumber window, ControlNumber control, std::int32_t disabled);
std::int32_t IsChecked(WindowNumber window, ControlNumber control);
void SetPosition(WindowNumber window, ControlNumber control, std::int32_t position);
// Shows the progress bar in its error state: the installation did not succeed.
void SetProgressFailed(WindowNumber window, ControlNumber control);
void DestroyInstallerWindow();
void PauseMs(std::int32_t milliseconds);

// The clamps, shared by every bound window.
int ClampPage(std::int32_t page, int pageCount);
int ClampPosition(std::int32_t position);
