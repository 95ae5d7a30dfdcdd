// Next, Back, the agreement gate and Finish, driven through the in-memory window.
#include <gtest/gtest.h>

#include "ui/model.h"

namespace {
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override { BindControlOperations(InstallerWindow, &window); }
  void TearDown() override { BindControlOperations(0, nullptr); }
  InMemoryWindow window;
};
}  // namespace

TEST_F(Navigation, WalksThePageTransitions) {
  const struct {
    ControlNumber click;
    int page;
  } walk[] = {
      {按钮1, 1}, {按钮3, 0}, {按钮1, 1}, {选择框1, 1}, {按钮2, 2}, {按钮5, 1}, {按钮2, 2},
  };
  EXPECT_EQ(window.CurrentPage(), 0);
  for (const auto& step : walk) {
    window.Click(step.click);
    EXPECT_EQ(window.CurrentPage(), step.page) << step.click;
    for (const ControlRow& row : kControls)
      EXPECT_EQ(window.Shown(row.number), row.page == kOnWindow || row.page == step.page) << row.number;
  }
}

TEST_F(Navigation, TheAgreementBoxGatesNextAndKeepsItsStateAcrossPages) {
  window.Click(按钮1);
  EXPECT_TRUE(window.Disabled(按钮2));
  window.Click(按钮2);  // disabled: no click reaches the handler
  EXPECT_EQ(window.CurrentPage(), 1);

  const bool ticks[] = {true, false, true};
  for (bool ticked : ticks) {
    window.Click(选择框1);
    EXPECT_EQ(window.Ticked(选择框1), ticked);
    EXPECT_EQ(window.Disabled(按钮2), !ticked);
  }
  // Exactly one write per click: the two reads see one state.
  int writes = 0;
  for (const auto& call : window.Calls()) writes += call.kind == InMemoryWindow::Call::Disabled;
  EXPECT_EQ(writes, 3);

  window.Click(按钮2);
  window.Click(按钮5);
  EXPECT_EQ(window.CurrentPage(), 1);
  EXPECT_TRUE(window.Ticked(选择框1));
  EXPECT_FALSE(window.Disabled(按钮2));
}

TEST_F(Navigation, HiddenOrDisabledControlsRaiseNoClick) {
  window.Click(按钮2);  // hidden on page 0, and disabled
  window.Click(按钮5);  // hidden
  window.Click(按钮8);  // hidden
  EXPECT_EQ(window.CurrentPage(), 0);
  EXPECT_TRUE(window.Exists());
  EXPECT_TRUE(window.Calls().empty());
  SetCurrentPage(InstallerWindow, 选择夹1, 3);
  window.Click(按钮7);  // disabled until the installation ends
  EXPECT_EQ(window.CurrentPage(), 3);
}

TEST_F(Navigation, FinishDestroysTheWindowOnlyAfterItsHandlerAndOnce) {
  SetCurrentPage(InstallerWindow, 选择夹1, 4);
  window.Click(按钮8);
  EXPECT_TRUE(window.Exists());  // queued: the handler ran to its end first
  EXPECT_TRUE(window.PendingDestruction());
  DestroyInstallerWindow();  // a second request
  window.RunQueuedRequests();
  EXPECT_FALSE(window.Exists());
  EXPECT_FALSE(window.PendingDestruction());
}

TEST_F(Navigation, PageAndPositionAreClamped) {
  const struct {
    std::int32_t asked;
    int page;
  } pages[] = {{7, 4}, {-1, 0}, {3, 3}, {4, 4}, {INT32_MIN, 0}, {INT32_MAX, 4}};
  for (const auto& c : pages) {
    SetCurrentPage(InstallerWindow, 选择夹1, c.asked);
    EXPECT_EQ(window.CurrentPage(), c.page) << c.asked;
  }
  const struct {
    std::int32_t asked;
    int recorded, shown;
  } positions[] = {{20, 20, 20}, {150, 150, 100}, {-5, 0, 0}, {40000, 32767, 100}, {INT32_MIN, 0, 0}};
  for (const auto& c : positions) {
    SetPosition(InstallerWindow, 进度条1, c.asked);
    EXPECT_EQ(window.Position(进度条1), c.recorded) << c.asked;
    EXPECT_EQ(window.ShownPosition(进度条1), c.shown) << c.asked;
  }
}

TEST_F(Navigation, EmptyBoxReadsAsTheAbsentTextAndJoinsToTheBareSuffix) {
  SetText(InstallerWindow, 编辑框2, nullptr);
  EXPECT_EQ(window.Content(编辑框2), "");
  OwnedText base{GetText(InstallerWindow, 编辑框2)};
  EXPECT_TRUE(base.absent());
  OwnedText path{ConcatText({base.get(), "\\鹭汀浏览器"})};
  EXPECT_STREQ(path.get(), "\\鹭汀浏览器");
}
