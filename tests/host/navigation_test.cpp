// Next, Back, the agreement gate and Finish, driven through the in-memory window.
#include <gtest/gtest.h>

#include "support/scoped_bindings.h"
#include "ui/model.h"

namespace {
class Navigation : public ::testing::Test {
 protected:
  InMemoryWindow window;
  support::BoundWindow bound{window};
};
}  // namespace

TEST_F(Navigation, WalksThePageTransitions) {
  const struct {
    ControlNumber click;
    Page page;
  } walk[] = {
      {按钮1, kStatementPage}, {按钮3, kWelcomePage},   {按钮1, kStatementPage}, {选择框1, kStatementPage},
      {按钮2, kDirectoryPage}, {按钮5, kStatementPage}, {按钮2, kDirectoryPage},
  };
  EXPECT_EQ(window.CurrentPage(), kWelcomePage);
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
  EXPECT_EQ(window.CurrentPage(), kStatementPage);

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
  EXPECT_EQ(window.CurrentPage(), kStatementPage);
  EXPECT_TRUE(window.Ticked(选择框1));
  EXPECT_FALSE(window.Disabled(按钮2));
}

TEST_F(Navigation, HiddenOrDisabledControlsRaiseNoClick) {
  window.Click(按钮2);  // hidden on page 0, and disabled
  window.Click(按钮5);  // hidden
  window.Click(按钮8);  // hidden
  EXPECT_EQ(window.CurrentPage(), kWelcomePage);
  EXPECT_TRUE(window.Exists());
  EXPECT_TRUE(window.Calls().empty());
  SetCurrentPage(InstallerWindow, 选择夹1, kInstallPage);
  window.Click(按钮7);  // disabled until the installation ends
  EXPECT_EQ(window.CurrentPage(), kInstallPage);
}

TEST_F(Navigation, HiddenOrDisabledBoxesTakeNoTyping) {
  const std::string laidOut = window.Content(编辑框2);
  window.Type(编辑框2, "D:\\hidden");  // on page 2, while page 0 shows
  EXPECT_EQ(window.Content(编辑框2), laidOut);

  SetCurrentPage(InstallerWindow, 选择夹1, kDirectoryPage);
  SetDisabled(InstallerWindow, 编辑框2, 1);
  window.Type(编辑框2, "D:\\disabled");
  EXPECT_EQ(window.Content(编辑框2), laidOut);

  SetDisabled(InstallerWindow, 编辑框2, 0);
  window.Type(编辑框2, "D:\\shown");
  EXPECT_EQ(window.Content(编辑框2), "D:\\shown");
}

TEST_F(Navigation, FinishDestroysTheWindowOnlyAfterItsHandlerAndOnce) {
  SetCurrentPage(InstallerWindow, 选择夹1, kFinishPage);
  window.Click(按钮8);
  EXPECT_TRUE(window.Exists());  // queued: the handler ran to its end first
  EXPECT_TRUE(window.PendingDestruction());
  DestroyInstallerWindow();  // a second request
  window.RunQueuedRequests();
  EXPECT_FALSE(window.Exists());
  EXPECT_FALSE(window.PendingDestruction());
}
