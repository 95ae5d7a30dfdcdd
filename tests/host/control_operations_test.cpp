// What no handler of the program does, but an operation must still answer: a window or
// control that does not exist, and a text the heap cannot supply, end the program.
#include <gtest/gtest.h>

#include "ui/model.h"

namespace {
class Unknown : public ::testing::Test {
 protected:
  void SetUp() override { BindControlOperations(InstallerWindow, &window); }
  void TearDown() override { BindControlOperations(0, nullptr); }
  InMemoryWindow window;
};
}  // namespace

TEST_F(Unknown, WindowOrControlEndsTheProgramThroughTheFatalReport) {
  EXPECT_EXIT(SetCurrentPage(InstallerWindow + 1, 选择夹1, 1), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(GetText(InstallerWindow, 12345), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(SetText(InstallerWindow, 按钮1, "not an edit box"), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(SetDisabled(InstallerWindow, 12345, 1), ::testing::ExitedWithCode(255), "");
}

TEST(Texts, AnAllocationTheHeapCannotSupplyEndsTheProgramNamingTheBytes) {
  EXPECT_EXIT(AllocateText(static_cast<std::size_t>(-1) / 2), ::testing::ExitedWithCode(255),
              std::to_string(static_cast<std::size_t>(-1) / 2 + 1));
}
