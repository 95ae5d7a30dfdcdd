#include "wizard/directory_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/scoped_bindings.h"
#include "text_release_probe.h"
#include "ui/model.h"
#include "wizard/folder_picker.h"

namespace {

// Ends the way the user ends the real picker: a folder with a path, or nothing usable.
class PickerDouble final : public FolderPicker {
 public:
  enum Outcome { Folder, Cancelled, VirtualItem };

  // Cancelled and VirtualItem both come back as null, so the caller cannot tell them apart. A
  // returned text is the caller's to release.
  Text Browse(const char* title, bool listFiles) override {
    ++shown;
    title_ = title;
    listFiles_ = listFiles;
    if (outcome != Folder) return nullptr;
    Text text = CopyText(path, std::strlen(path));
    // Kept only as an address to look up in the release counts; the text itself may be gone by
    // then.
    handedOut = text;
    // The heap may hand the same address out again once it comes back.
    releasesBefore = TimesReleased(text);
    return text;
  }

  Outcome outcome = Folder;
  const char* path = "";
  int shown = 0;
  std::string title_;
  // Starts as true, so the check for false passes only if Browse really received false.
  bool listFiles_ = true;
  const void* handedOut = nullptr;
  int releasesBefore = 0;
};

class DirectoryChoice : public testing::Test {
 protected:
  void SetUp() override {
    // To the directory page the way the user goes there.
    window.Click(按钮1);
    window.Click(选择框1);
    window.Click(按钮2);
    ASSERT_EQ(window.CurrentPage(), kDirectoryPage);
  }
  int WritesTo(ControlNumber control) const {
    int writes = 0;
    for (const InMemoryWindow::Call& call : window.Calls())
      if (call.control == control && call.kind == InMemoryWindow::Call::Write) ++writes;
    return writes;
  }

  InMemoryWindow window;
  PickerDouble picker;
  // Declared after the window and the picker, so both bindings are destroyed before the objects
  // they refer to.
  support::BoundWindow boundWindow{window};
  support::BoundFolderPicker boundPicker{picker};
};

TEST_F(DirectoryChoice, APickedFolderReplacesTheBoxAndItsTextIsReleased) {
  const char* const paths[] = {"D:\\游戏\\浏览器", "C:\\", "\\\\server\\share\\apps"};
  for (const char* path : paths) {
    picker.path = path;
    int writesBefore = WritesTo(编辑框2);
    window.Click(按钮4);

    EXPECT_EQ(window.Content(编辑框2), path);
    EXPECT_EQ(WritesTo(编辑框2), writesBefore + 1) << path;
    // Exactly one release more than before the click: none would be a leak, two a double release.
    EXPECT_EQ(TimesReleased(picker.handedOut), picker.releasesBefore + 1) << path;
  }
}

TEST_F(DirectoryChoice, ThePickerShowsTheTitleLineAndListsNoFiles) {
  window.Click(按钮4);
  EXPECT_EQ(picker.shown, 1);
  EXPECT_EQ(picker.title_, "请选择安装目录");
  EXPECT_FALSE(picker.listFiles_);
}

TEST_F(DirectoryChoice, NothingUsablePickedKeepsWhatTheBoxHeld) {
  struct {
    const char* what;
    PickerDouble::Outcome outcome;
    const char* before;  // null: the box as laid out
  } const cases[] = {
      {"cancel keeps the default", PickerDouble::Cancelled, nullptr},
      {"cancel keeps a typed directory", PickerDouble::Cancelled, "E:\\自选目录"},
      {"a virtual item keeps a typed directory", PickerDouble::VirtualItem, "E:\\自选目录"},
      {"cancel leaves an empty box empty", PickerDouble::Cancelled, ""},
      {"a virtual item leaves an empty box empty", PickerDouble::VirtualItem, ""},
  };
  // The rows share one window, so the row that expects the laid-out text must come first, before
  // any typing replaces it.
  for (const auto& c : cases) {
    if (c.before != nullptr) window.Type(编辑框2, c.before);
    std::string expected = window.Content(编辑框2);
    // Taken after Type, so that only writes caused by the click count.
    int writesBefore = WritesTo(编辑框2);
    picker.outcome = c.outcome;

    window.Click(按钮4);

    EXPECT_EQ(window.Content(编辑框2), expected) << c.what;
    EXPECT_EQ(WritesTo(编辑框2), writesBefore) << c.what;
  }
  EXPECT_EQ(window.Content(编辑框2), "");  // no default is put back
}

TEST_F(DirectoryChoice, WithoutAPickerTheBoxIsLeftAlone) {
  support::BoundFolderPicker none{nullptr};
  window.Click(按钮4);
  EXPECT_EQ(window.Content(编辑框2), "C:\\Program Files");
  EXPECT_EQ(WritesTo(编辑框2), 0);
}

}  // namespace
