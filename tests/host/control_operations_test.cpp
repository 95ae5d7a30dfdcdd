// What the operations do before any window sees them: the clamps that every window
// shares, and the ends of the program that no handler of it reaches: a window or control
// that does not exist, a text the heap cannot supply, a fatal report that returns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/scoped_bindings.h"
#include "ui/fatal_error.h"
#include "ui/model.h"

// What the program wrote to its error stream holds the message as it is: a plain
// substring, so a GBK message needs no escaping as a pattern would.
using testing::HasSubstr;

namespace {
class Operations : public ::testing::Test {
 protected:
  int LastCall(InMemoryWindow::Call::Kind kind) const {
    for (auto call = window.Calls().rbegin(); call != window.Calls().rend(); ++call)
      if (call->kind == kind) return call->value;
    return -12345;
  }
  InMemoryWindow window;
  support::BoundWindow bound{window};
};

// Off Windows an exit code of -1 reads as 255.
const testing::ExitedWithCode kFatalExit{255};
}  // namespace

TEST_F(Operations, PagePositionAndPauseAreClampedBeforeTheWindowSeesThem) {
  const struct {
    std::int32_t asked;
    int page;
  } pages[] = {{-1, kWelcomePage}, {0, kWelcomePage}, {kPageCount - 1, kFinishPage}, {kPageCount, kFinishPage},
               {7, kFinishPage},  {3, kInstallPage}, {INT32_MIN, kWelcomePage}, {INT32_MAX, kFinishPage}};
  for (const auto& c : pages) {
    SetCurrentPage(InstallerWindow, 选择夹1, c.asked);
    EXPECT_EQ(LastCall(InMemoryWindow::Call::Page), c.page) << c.asked;
    EXPECT_EQ(window.CurrentPage(), c.page) << c.asked;
  }
  // Recorded within 0..32767; the bar shows it within its range (the contract's row).
  const struct {
    std::int32_t asked;
    int recorded;
  } positions[] = {{-1, 0},         {0, 0},     {kMaxPosition, kMaxPosition}, {kMaxPosition + 1, kMaxPosition},
                   {20, 20},        {150, 150}, {-5, 0},                      {40000, kMaxPosition},
                   {INT32_MIN, 0},  {INT32_MAX, kMaxPosition}};
  for (const auto& c : positions) {
    SetPosition(InstallerWindow, 进度条1, c.asked);
    EXPECT_EQ(window.Position(进度条1), c.recorded) << c.asked;
  }
  // A negative pause is none: on Windows, -1 would be a wait without end.
  const struct {
    std::int32_t asked;
    int paused;
  } pauses[] = {{-1, 0}, {0, 0}, {200, 200}, {INT32_MIN, 0}, {INT32_MAX, INT32_MAX}};
  for (const auto& c : pauses) {
    PauseMs(c.asked);
    EXPECT_EQ(LastCall(InMemoryWindow::Call::Pause), c.paused) << c.asked;
  }
}

TEST_F(Operations, AWindowOrControlThatDoesNotExistEndsTheProgramSayingWhich) {
  const std::string noWindow = "内部错误：操作的窗口不存在。", noControl = "内部错误：操作的控件不存在。";
  EXPECT_EXIT(SetCurrentPage(InstallerWindow + 1, 选择夹1, 1), kFatalExit, HasSubstr(noWindow));
  EXPECT_EXIT(GetText(InstallerWindow, 12345), kFatalExit, HasSubstr(noControl));
  EXPECT_EXIT(SetText(InstallerWindow, 按钮1, "not an edit box"), kFatalExit, HasSubstr(noControl));
  EXPECT_EXIT(SetDisabled(InstallerWindow, 12345, 1), kFatalExit, HasSubstr(noControl));
  EXPECT_EXIT(ReportMissingControl(), kFatalExit, HasSubstr(noControl));
}

TEST(Texts, AnAllocationTheHeapCannotSupplyEndsTheProgramNamingTheBytes) {
  const std::size_t asked = static_cast<std::size_t>(-1) / 2;
  EXPECT_EXIT(AllocateText(asked), kFatalExit,
              HasSubstr("内存不足：无法分配 " + std::to_string(asked + 1) + " 字节的文本。"));
}

namespace {
void ReportThatReturns(const char* message) {
  std::fputs(message, stderr);
  std::fflush(stderr);
}
}  // namespace

TEST(FatalReport, UnboundOrReturningTheProgramStillEndsWithMinusOne) {
  EXPECT_EXIT(
      {
        Seam<FatalReport>::Bind(nullptr);
        ReportFatalError("没有报告");
      },
      kFatalExit, testing::Eq(std::string()));
  EXPECT_EXIT(
      {
        Seam<FatalReport>::Bind(ReportThatReturns);
        ReportFatalError("报告返回了");
      },
      kFatalExit, HasSubstr("报告返回了"));
}
