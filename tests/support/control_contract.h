// The contract of the control operations, as rows that every window must satisfy: the
// host ring runs them against the in-memory window, the Windows ring against the real
// one, so that the two cannot drift apart. A ring registers every row as a test of its
// own, each on a fresh window:
//
//   const bool registered = RegisterControlContract("MyWindowContract", [] { return std::make_unique<MyWindow>(); });
//
// gives the tests MyWindowContract.<row name>.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/control_operations.h"

namespace support {

// A window as the rows see it: the operations act on it through the binding, and the
// rows read it and touch it the way a person would.
class WindowUnderTest {
 public:
  virtual ~WindowUnderTest() = default;

  virtual bool Visible(ControlNumber control) = 0;
  virtual bool Enabled(ControlNumber control) = 0;
  virtual std::string Content(ControlNumber edit) = 0;
  // The position the bar shows, within its range.
  virtual int BarPosition(ControlNumber bar) = 0;
  // A click on the shown check box: it toggles itself, then raises its click event.
  virtual void ClickCheckBox(ControlNumber checkBox) = 0;
  // What the person selects in an edit box, as the box counts; a window that keeps no
  // selection ignores it.
  virtual void Select(ControlNumber edit, int start, int end) = 0;
  virtual bool Exists() = 0;
  // The loop taking what handlers queued.
  virtual void TakeQueuedRequests() = 0;
};

struct ContractRow {
  const char* name;  // letters only: it names the test
  void (*check)(WindowUnderTest& window);
};

extern const ContractRow kControlContract[];
extern const int kControlContractRows;

// Makes a fresh window, bound as the window of the control operations while it lives.
using WindowMaker = std::function<std::unique_ptr<WindowUnderTest>()>;
// Registers one test a row in `suite`; call it before the tests run, as a static's
// initialiser does. Gives true.
bool RegisterControlContract(const char* suite, WindowMaker makeWindow);

}  // namespace support
