// StopRunningCopy against real processes: copies of the stand-in main program
// running under the names each case needs.
#include "install/stop_running_copy.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "install/process_operations.h"
#include "support/running_copy_win32.h"
#include "support/scoped_bindings.h"

using namespace support;

namespace {
class StopRunningCopyOnTheSystem : public testing::Test {
 protected:
  BoundProcesses bound{SystemProcesses()};
};
}  // namespace

TEST_F(StopRunningCopyOnTheSystem, EndsACopyShowingItsWindowWhateverTheCaseOfItsName) {
  for (const char* name : {"quavel.exe", "QUAVEL.EXE", "Quavel.Exe"}) {
    RunningCopy copy(name);
    ASSERT_TRUE(copy.Started()) << name;
    ASSERT_NE(FindWindowW(nullptr, L"quavel.exe"), nullptr) << name;
    EXPECT_TRUE(StopRunningCopy("quavel.exe")) << name;
    EXPECT_EQ(copy.WaitForExit(), 0u) << name;
  }
}

TEST_F(StopRunningCopyOnTheSystem, FindsACopyWithoutAWindowByItsNameAlone) {
  // Suspended before its first instruction, the copy has no window yet.
  RunningCopy copy("QUAVEL.EXE", true);
  ASSERT_TRUE(copy.Started());
  ASSERT_EQ(FindWindowW(nullptr, L"quavel.exe"), nullptr);
  EXPECT_TRUE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(copy.WaitForExit(), 0u);
}

TEST_F(StopRunningCopyOnTheSystem, OfTwoCopiesTheOneShowingTheWindowEnds) {
  // Started in both orders, so that the one with the window is not always the first in
  // the system's list, and the list alone cannot decide.
  for (bool windowFirst : {true, false}) {
    SCOPED_TRACE(windowFirst ? "the copy with the window started first" : "the copy with the window started last");
    std::unique_ptr<RunningCopy> shown, hidden;
    if (windowFirst) shown = std::make_unique<RunningCopy>("quavel.exe");
    hidden = std::make_unique<RunningCopy>("quavel.exe", /*suspended=*/true);
    if (!windowFirst) shown = std::make_unique<RunningCopy>("quavel.exe");
    ASSERT_TRUE(shown->Started() && hidden->Started());
    ASSERT_NE(FindWindowW(nullptr, L"quavel.exe"), nullptr);

    EXPECT_TRUE(StopRunningCopy("quavel.exe"));
    EXPECT_EQ(shown->WaitForExit(), 0u);
    EXPECT_TRUE(hidden->Survives());
  }
}

TEST_F(StopRunningCopyOnTheSystem, WithNoCopyRunningNothingHappens) {
  ASSERT_EQ(FindWindowW(nullptr, L"quavel.exe"), nullptr);
  EXPECT_FALSE(StopRunningCopy("quavel.exe"));
}

TEST_F(StopRunningCopyOnTheSystem, AnotherProgramWithAWindowOfThatTitleSurvives) {
  RunningCopy decoy("decoy.exe");
  ASSERT_TRUE(decoy.Started());
  ASSERT_NE(FindWindowW(nullptr, L"quavel.exe"), nullptr);
  EXPECT_FALSE(StopRunningCopy("quavel.exe"));
  EXPECT_TRUE(decoy.Survives());

  // With a real copy beside it, whichever window the system finds first, the copy ends.
  RunningCopy copy("quavel.exe");
  ASSERT_TRUE(copy.Started());
  EXPECT_TRUE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(copy.WaitForExit(), 0u);
  EXPECT_TRUE(decoy.Running());
}

// The title and the executable's name cross as UTF-16 both: of two copies named
// 鹭汀浏览器.exe, the one showing a window of that title is ended, and only that one.
TEST_F(StopRunningCopyOnTheSystem, EndsTheCopyWhoseWindowBearsItsChineseName) {
  RunningCopy other("鹭汀浏览器.exe");
  RunningCopy titled("鹭汀浏览器.exe");
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(titled.Started());
  ASSERT_NE(titled.Window(), nullptr);
  ASSERT_TRUE(SetWindowTextW(titled.Window(), L"鹭汀浏览器.exe"));
  EXPECT_EQ(FindWindowOwner("鹭汀浏览器.exe"), titled.Id());
  EXPECT_TRUE(StopRunningCopy("鹭汀浏览器.exe"));
  EXPECT_EQ(titled.WaitForExit(), 0u);
  EXPECT_TRUE(other.Survives());
}

// The system's walk itself: this process among the others, each seen until the visitor
// stops the walk, and none after that.
TEST(SystemProcesses, TheWalkSeesThisProcessAndEndsWhereTheVisitorStopsIt) {
  struct Visitor final : ProcessVisitor {
    explicit Visitor(int stop) : stopAt(stop) {}
    bool Visit(ProcessId id, const char* name) override {
      if (id == GetCurrentProcessId()) ownName = name;
      return ++seen == stopAt;
    }
    int stopAt;  // 0: never
    int seen = 0;
    std::string ownName;
  };
  Visitor all{0};
  ASSERT_TRUE(SystemProcesses().WalkProcesses(all));
  EXPECT_EQ(all.ownName, "win32_tests.exe");
  ASSERT_GT(all.seen, 2) << "Wine's own services run beside this test";
  for (int stopAt : {1, 2}) {
    Visitor some{stopAt};
    ASSERT_TRUE(SystemProcesses().WalkProcesses(some));
    EXPECT_EQ(some.seen, stopAt);
  }
}
