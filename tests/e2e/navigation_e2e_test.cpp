// Moving through the wizard with the real mouse and keyboard.
#include <gtest/gtest.h>

#include "support/expected_installation.h"
#include "support/file_tree_win32.h"
#include "support/installer_harness_win32.h"
#include "support/temp_folder_win32.h"
#include "ui/layout.h"
#include "support/wide_win32.h"

using namespace support;

TEST(Navigation, NextAndBackMoveThroughTheFirstPagesWithMouseAndKeys) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  installer.Key(VK_SPACE);  // the focused Next presses like a click
  EXPECT_TRUE(installer.Visible(编辑框1));
  EXPECT_FALSE(installer.Visible(按钮1));
  installer.Click(按钮3);
  EXPECT_TRUE(installer.Visible(按钮1));
  EXPECT_FALSE(installer.Visible(编辑框1));
  installer.Click(按钮1);
  installer.Screenshot("page1");

  installer.Click(选择框1);
  EXPECT_TRUE(installer.Enabled(按钮2));
  installer.Click(按钮2);
  EXPECT_TRUE(installer.Visible(编辑框2));
  EXPECT_TRUE(installer.Visible(按钮4));
  EXPECT_FALSE(installer.Visible(选择框1));
  installer.Screenshot("page2");

  installer.Click(按钮5);
  EXPECT_TRUE(installer.Visible(选择框1));
  EXPECT_TRUE(installer.Enabled(按钮2));  // the box kept its tick
  EXPECT_EQ(SendMessageW(installer.Control(选择框1), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(Navigation, TheAgreementGateFollowsTheBoxByMouseAndBySpace) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  installer.Click(按钮1);
  EXPECT_FALSE(installer.Enabled(按钮2));
  installer.Click(按钮2);  // disabled: the click reaches no handler
  EXPECT_TRUE(installer.Visible(编辑框1));

  installer.Click(选择框1);
  EXPECT_TRUE(installer.Enabled(按钮2));
  installer.Click(选择框1);
  EXPECT_FALSE(installer.Enabled(按钮2));

  ASSERT_EQ(installer.Focused(), 选择框1);
  installer.Key(VK_SPACE);
  EXPECT_TRUE(installer.Enabled(按钮2));
  installer.Key(VK_SPACE);
  EXPECT_FALSE(installer.Enabled(按钮2));
}

TEST(Navigation, TabPassesOverTheDisabledNextAndWraps) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  installer.Click(按钮1);
  installer.Click(编辑框1);
  ASSERT_EQ(installer.Focused(), 编辑框1);
  installer.Key(VK_TAB);
  EXPECT_EQ(installer.Focused(), 按钮3);
  installer.Key(VK_TAB);
  EXPECT_EQ(installer.Focused(), 选择框1);
  installer.Key(VK_TAB);
  EXPECT_EQ(installer.Focused(), 编辑框1);
  installer.Key(VK_TAB, true);
  EXPECT_EQ(installer.Focused(), 选择框1);
  EXPECT_EQ(installer.Text(编辑框1).find('\t'), std::string::npos);  // never typed

  installer.Key(VK_SPACE);  // tick: Next joins the order, before Back
  installer.Key(VK_TAB);
  installer.Key(VK_TAB);
  EXPECT_EQ(installer.Focused(), 按钮2);
}

TEST(Navigation, ClosingOnTheStatementOrDirectoryPageWritesNothing) {
  wchar_t programFiles[MAX_PATH] = {};
  GetEnvironmentVariableW(L"ProgramFiles", programFiles, MAX_PATH);
  std::string product = Utf8(programFiles) + kProduct;
  ASSERT_FALSE(Exists(product)) << "left over from elsewhere";
  for (Page page : {kStatementPage, kDirectoryPage}) {
    Installer installer;
    ASSERT_TRUE(installer.Started());
    installer.Click(按钮1);
    if (page == kDirectoryPage) {
      installer.Click(选择框1);
      installer.Click(按钮2);
      ASSERT_TRUE(installer.Visible(编辑框2));
    }
    installer.Key(VK_ESCAPE, false, false, false);
    EXPECT_EQ(installer.WaitForExit(10000), 0u) << page;
    EXPECT_FALSE(Exists(product)) << page;
  }
}

// Hiding the focused button hands the focus to its parent, so a second Space after the
// installation presses nothing and cannot start it again.
TEST(Navigation, SpaceAfterThePageChangedPressesNothing) {
  TempFolder base{"hidden_focus"};
  ASSERT_TRUE(Exists(base.Path()));
  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_TRUE(installer.ToDirectoryPage(base.Path().c_str()));
  installer.Key(VK_TAB);
  installer.Key(VK_TAB);
  installer.Key(VK_TAB);
  ASSERT_EQ(installer.Focused(), 按钮6);
  installer.Key(VK_SPACE);  // installs; the page changes and the pressed button is hidden
  ASSERT_TRUE(installer.Enabled(按钮7));
  installer.Key(VK_SPACE);  // would install a second time
  std::string log = installer.Text(编辑框3);
  EXPECT_EQ(log.find("完成"), log.rfind("完成")) << "the installation ran twice";
  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(10000), 0u);
}

TEST(Navigation, EnterBreaksLinesInTheStatementAndDoesNothingInTheDirectoryBox) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  installer.Click(按钮1);
  const std::string statement = installer.Text(编辑框1);
  installer.Click(编辑框1);
  installer.Key(VK_END, false, false);
  installer.Key(VK_RETURN);
  EXPECT_EQ(installer.Text(编辑框1).size(), statement.size() + 2);  // one CR LF more
  EXPECT_TRUE(installer.Visible(编辑框1));

  installer.Click(选择框1);
  installer.Click(按钮2);
  // The box opens with the caret at its start and nothing selected.
  DWORD_PTR selection = 1;
  SendMessageTimeoutW(installer.Control(编辑框2), EM_GETSEL, 0, 0, SMTO_NORMAL, 5000, &selection);
  EXPECT_EQ(selection, 0u);
  installer.Click(编辑框2);
  installer.Key(VK_RETURN);
  EXPECT_EQ(installer.Text(编辑框2), "C:\\Program Files");
  EXPECT_TRUE(installer.Visible(编辑框2));  // no button was pressed
}
