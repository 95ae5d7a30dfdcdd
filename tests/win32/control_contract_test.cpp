// The contract of the control operations against the real window.
#include <gtest/gtest.h>

#include <memory>

#include "support/control_contract.h"
#include "support/real_window_win32.h"

using namespace support;

namespace {
const bool registered = RegisterControlContract("RealWindowContract", []() -> std::unique_ptr<WindowUnderTest> {
  auto window = std::make_unique<RealWindow>();
  EXPECT_TRUE(window->Loaded()) << "the window or a control could not be made";
  return window;
});
}  // namespace
