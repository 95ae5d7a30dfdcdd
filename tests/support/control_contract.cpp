#include "support/control_contract.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <utility>

#include "ui/layout.h"

namespace support {
namespace {

// Every control is shown exactly when it lies on the window or on `page`.
void ExpectOnlyPageShown(WindowUnderTest& window, int page, std::int32_t asked) {
  for (const ControlRow& row : kControls) {
    bool expected = row.page == kOnWindow || row.page == page;
    EXPECT_EQ(window.Visible(row.number), expected) << "page " << asked << " asked, control " << row.number;
  }
}

// Clamped into the container's pages; the page current already shows again unchanged.
void PageIsClampedAndShowsOnlyItsControls(WindowUnderTest& window) {
  const struct {
    std::int32_t asked;
    int shown;
  } cases[] = {
      {3, kInstallPage},       {-1, kWelcomePage},        {0, kWelcomePage},
      {kPageCount - 1, kFinishPage}, {kPageCount, kFinishPage}, {7, kFinishPage},
      {INT32_MIN, kWelcomePage}, {INT32_MAX, kFinishPage}, {1, kStatementPage}, {1, kStatementPage},
  };
  for (const auto& c : cases) {
    SetCurrentPage(InstallerWindow, 选择夹1, c.asked);
    ExpectOnlyPageShown(window, c.shown, c.asked);
  }
}

// The box as laid out, emptied by the absent text, read as the absent text when empty,
// and written whole.
void TextIsReadAbsentWhenEmptyAndWrittenWhole(WindowUnderTest& window) {
  OwnedText initial = GetText(InstallerWindow, 编辑框2);
  EXPECT_STREQ(initial.get(), "C:\\Program Files");

  SetText(InstallerWindow, 编辑框2, nullptr);
  EXPECT_EQ(window.Content(编辑框2), "");
  OwnedText empty = GetText(InstallerWindow, 编辑框2);
  EXPECT_TRUE(empty.absent());
  OwnedText joined = ConcatText({empty.get(), "\\鹭汀浏览器"});
  EXPECT_STREQ(joined.get(), "\\鹭汀浏览器");

  SetText(InstallerWindow, 编辑框2, "D:\\软件");
  EXPECT_EQ(window.Content(编辑框2), "D:\\软件");
  OwnedText again = GetText(InstallerWindow, 编辑框2);
  EXPECT_STREQ(again.get(), "D:\\软件");

  SetText(InstallerWindow, 编辑框2, "");
  EXPECT_TRUE(GetText(InstallerWindow, 编辑框2).absent());
}

// At the end whatever the person selected; the absent and the empty text add nothing.
void AppendLandsAtTheEndWhateverIsSelected(WindowUnderTest& window) {
  SetCurrentPage(InstallerWindow, 选择夹1, kInstallPage);
  SetText(InstallerWindow, 编辑框3, "第一行\r\n第二行");
  window.Select(编辑框3, 2, 6);  // in the middle
  AppendText(InstallerWindow, 编辑框3, "\r\n完成");
  EXPECT_EQ(window.Content(编辑框3), "第一行\r\n第二行\r\n完成");
  AppendText(InstallerWindow, 编辑框3, nullptr);
  AppendText(InstallerWindow, 编辑框3, "");
  EXPECT_EQ(window.Content(编辑框3), "第一行\r\n第二行\r\n完成");
}

// Any value but 0 disables, on a button and on a control of any other kind.
void DisabledFollowsTheTruthValue(WindowUnderTest& window) {
  EXPECT_FALSE(window.Enabled(按钮2)) << "as laid out";
  const struct {
    std::int32_t value;
    bool enabled;
  } cases[] = {{0, true}, {1, false}, {0, true}, {-7, false}, {0, true}, {INT32_MIN, false}};
  for (ControlNumber control : {按钮2, 透明标签1, 编辑框2}) {
    for (const auto& c : cases) {
      SetDisabled(InstallerWindow, control, c.value);
      EXPECT_EQ(window.Enabled(control), c.enabled) << control << " set to " << c.value;
    }
  }
}

// The box toggles before its click is delivered: the agreement rule reads the new tick.
void IsCheckedReadsTheTickTheClickLeft(WindowUnderTest& window) {
  SetCurrentPage(InstallerWindow, 选择夹1, kStatementPage);
  EXPECT_EQ(IsChecked(InstallerWindow, 选择框1), 0);
  const bool ticks[] = {true, false, true};
  for (bool ticked : ticks) {
    window.ClickCheckBox(选择框1);
    EXPECT_EQ(IsChecked(InstallerWindow, 选择框1), ticked ? 1 : 0);
    EXPECT_EQ(window.Enabled(按钮2), ticked) << "the agreement rule ran";
  }
}

// Clamped into the bar's range, whatever was asked.
void PositionShowsWithinTheBarsRange(WindowUnderTest& window) {
  EXPECT_EQ(window.BarPosition(进度条1), kBarMinimum) << "as laid out";
  const struct {
    std::int32_t asked;
    int shown;
  } cases[] = {
      {20, 20},       {-1, 0},   {0, 0},         {kBarMaximum, kBarMaximum}, {kBarMaximum + 1, kBarMaximum},
      {150, 100},     {-5, 0},   {kMaxPosition, 100}, {kMaxPosition + 1, 100}, {40000, 100},
      {INT32_MIN, 0}, {INT32_MAX, 100}, {60, 60},
  };
  for (const auto& c : cases) {
    SetPosition(InstallerWindow, 进度条1, c.asked);
    EXPECT_EQ(window.BarPosition(进度条1), c.shown) << c.asked;
  }
}

// Queued behind the handler: the window goes when the loop takes the request, and once.
void DestroyWaitsForTheLoopAndHappensOnce(WindowUnderTest& window) {
  DestroyInstallerWindow();
  EXPECT_TRUE(window.Exists()) << "the handler goes on to its end";
  DestroyInstallerWindow();
  EXPECT_TRUE(window.Exists());
  window.TakeQueuedRequests();
  EXPECT_FALSE(window.Exists());
}

}  // namespace

const ContractRow kControlContract[] = {
    {"PageIsClampedAndShowsOnlyItsControls", PageIsClampedAndShowsOnlyItsControls},
    {"TextIsReadAbsentWhenEmptyAndWrittenWhole", TextIsReadAbsentWhenEmptyAndWrittenWhole},
    {"AppendLandsAtTheEndWhateverIsSelected", AppendLandsAtTheEndWhateverIsSelected},
    {"DisabledFollowsTheTruthValue", DisabledFollowsTheTruthValue},
    {"IsCheckedReadsTheTickTheClickLeft", IsCheckedReadsTheTickTheClickLeft},
    {"PositionShowsWithinTheBarsRange", PositionShowsWithinTheBarsRange},
    {"DestroyWaitsForTheLoopAndHappensOnce", DestroyWaitsForTheLoopAndHappensOnce},
};
const int kControlContractRows = static_cast<int>(std::size(kControlContract));

namespace {
class ContractTest : public testing::Test {
 public:
  ContractTest(const ContractRow& row, WindowMaker makeWindow) : row_(row), makeWindow_(std::move(makeWindow)) {}
  void TestBody() override {
    std::unique_ptr<WindowUnderTest> window = makeWindow_();
    row_.check(*window);
  }

 private:
  const ContractRow& row_;
  WindowMaker makeWindow_;
};
}  // namespace

bool RegisterControlContract(const char* suite, WindowMaker makeWindow) {
  for (int i = 0; i < kControlContractRows; ++i) {
    const ContractRow& row = kControlContract[i];
    testing::RegisterTest(suite, row.name, nullptr, nullptr, __FILE__, __LINE__,
                          [&row, makeWindow]() -> ContractTest* { return new ContractTest(row, makeWindow); });
  }
  return true;
}

}  // namespace support
