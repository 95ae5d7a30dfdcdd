// The real InstallerWindow in this process: built from the layout when made, bound as the
// window of the control operations while it lives, destroyed when it goes. Its controls
// are read straight from the window system.
#pragma once
#include <windows.h>

#include <string>

#include "support/control_contract.h"
#include "support/scoped_bindings.h"
#include "ui/window_win32.h"

namespace support {

class RealWindow final : public WindowUnderTest {
 public:
  RealWindow();
  ~RealWindow();
  RealWindow(const RealWindow&) = delete;
  RealWindow& operator=(const RealWindow&) = delete;

  // Whether the window and all its controls were made.
  bool Loaded() const { return loaded_; }
  Win32Window& window() { return window_; }
  // The control of that number, on the window or in the page container; null when none.
  HWND Find(ControlNumber number) const;
  // Hands every queued message of this thread to its window.
  static void Pump();

  // WindowUnderTest
  bool Visible(ControlNumber control) override;
  bool Enabled(ControlNumber control) override;
  std::string Content(ControlNumber edit) override;
  int BarPosition(ControlNumber bar) override;
  void ClickCheckBox(ControlNumber checkBox) override;
  void Select(ControlNumber edit, int start, int end) override;
  bool Exists() override { return window_.Exists(); }
  void TakeQueuedRequests() override { Pump(); }

 private:
  Win32Window window_;
  BoundWindow bound_{window_};
  bool loaded_ = false;
};

}  // namespace support
