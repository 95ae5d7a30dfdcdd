// The installer ends a running copy of the main program as it starts, before its
// window shows, and opens as usual whatever it found.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/installer_harness_win32.h"
#include "support/running_copy_win32.h"

using namespace support;

namespace {
void ExpectOpenedAsUsual(const Installer& installer) {
  ASSERT_TRUE(installer.Started());
  EXPECT_TRUE(IsWindowVisible(installer.Window()));
  EXPECT_TRUE(installer.Visible(按钮1));
  EXPECT_EQ(installer.Focused(), 按钮1);
}
}  // namespace

TEST(StopRunningCopyAtStart, CopyHasEndedByTheTimeTheWindowShows) {
  for (const char* name : {"quavel.exe", "QUAVEL.EXE"}) {
    RunningCopy copy(name);
    ASSERT_TRUE(copy.Started()) << name;
    ASSERT_TRUE(copy.Running()) << name;

    Installer installer;
    // No waiting here: the request to end the copy went out before the window was shown.
    EXPECT_EQ(copy.WaitForExit(0), 0u) << name;
    ExpectOpenedAsUsual(installer);
  }
}

TEST(StopRunningCopyAtStart, AnotherProgramTitlingAWindowSoSurvives) {
  RunningCopy decoy("decoy.exe");
  ASSERT_TRUE(decoy.Started());
  ASSERT_NE(FindWindowW(nullptr, L"quavel.exe"), nullptr);

  Installer installer;
  ExpectOpenedAsUsual(installer);
  EXPECT_TRUE(decoy.Survives());
}
