// The contract of the control operations against the in-memory window.
#include <memory>

#include "support/control_contract.h"
#include "support/scoped_bindings.h"
#include "ui/model.h"

using namespace support;

namespace {
// The in-memory window as the rows see it, bound while it lives.
class InMemoryWindowUnderTest final : public WindowUnderTest {
 public:
  bool Visible(ControlNumber control) override { return window_.Shown(control); }
  bool Enabled(ControlNumber control) override { return !window_.Disabled(control); }
  std::string Content(ControlNumber edit) override { return window_.Content(edit); }
  int BarPosition(ControlNumber bar) override { return window_.ShownPosition(bar); }
  void ClickCheckBox(ControlNumber checkBox) override { window_.Click(checkBox); }
  void Select(ControlNumber, int, int) override {}  // the model keeps no selection
  bool Exists() override { return window_.Exists(); }
  void TakeQueuedRequests() override { window_.RunQueuedRequests(); }

 private:
  InMemoryWindow window_;
  BoundWindow bound_{window_};
};

const bool registered =
    RegisterControlContract("InMemoryWindowContract", [] { return std::make_unique<InMemoryWindowUnderTest>(); });
}  // namespace
