// The browse button and the shell's folder picker, driven with the real mouse and keyboard.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expected_installation.h"
#include "support/file_tree_win32.h"
#include "support/folders_win32.h"
#include "support/installer_harness_win32.h"
#include "support/picker_tree_win32.h"
#include "support/temp_folder_win32.h"
#include "support/wide_win32.h"

using namespace support;

namespace {
RECT Rect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// GetActiveWindow answers only for the calling thread, so the installer's thread is asked through
// its GUI state; null if that fails.
HWND ActiveWindowOf(const Installer& installer) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  DWORD thread = GetWindowThreadProcessId(installer.Window(), nullptr);
  return GetGUIThreadInfo(thread, &info) ? info.hwndActive : nullptr;
}

// Memory inside the installer's process, for tree messages that carry pointers.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, SIZE_T bytes)
      : process_(process), address_(VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteBuffer() {
    if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  // The address means something only inside the other process: pass it in messages or to Write and
  // Read, never dereference it here.
  char* at(SIZE_T offset) const { return static_cast<char*>(address_) + offset; }
  void Write(SIZE_T offset, const void* bytes, SIZE_T size) const {
    WriteProcessMemory(process_, at(offset), bytes, size, nullptr);
  }
  void Read(SIZE_T offset, void* bytes, SIZE_T size) const { ReadProcessMemory(process_, at(offset), bytes, size, nullptr); }

 private:
  // Borrowed, not closed here, so the Installer that owns the handle must outlive the buffer.
  HANDLE process_;
  void* address_;
};

// The picker's folder tree, read from outside the installer.
class FolderTree {
 public:
  FolderTree(const Installer& installer, HWND picker)
      : tree_(GetDlgItem(picker, kFolderTree)), memory_(installer.Process(), 4096) {}

  // Hands itself to FindItem, which walks by Expand, Next and Text; a template so that names can
  // come as GBK or UTF-16 strings.
  template <typename Name>
  HTREEITEM Find(const std::vector<Name>& names) const {
    return FindItem(*this, names);
  }

  // Where the item's label shows on the screen, scrolled into view first.
  POINT LabelCentre(HTREEITEM item) const {
    Send(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    memory_.Write(0, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the rectangle
    RECT r{};
    // TRUE asks for the rectangle of the label's text alone, so its centre falls on the name and
    // not on blank row space.
    Send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(memory_.at(0)));
    memory_.Read(0, &r, sizeof r);
    POINT centre = Centre(r);
    ClientToScreen(tree_, &centre);
    return centre;
  }

  HTREEITEM Selected() const { return Next(TVGN_CARET, nullptr); }

  // What FindItem walks with.
  void Expand(HTREEITEM item) const { Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)); }
  HTREEITEM Next(UINT relation, HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  }
  std::wstring Text(HTREEITEM item) const {
    // The block holds the structure at 0 and the text at 256: 260 UTF-16 units take 520 bytes, so
    // the text ends at 776, inside the 4096.
    constexpr SIZE_T kTextAt = 256;
    TVITEMW info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    // The tree writes through this pointer in its own process, so a local buffer's address would
    // be wrong.
    info.pszText = reinterpret_cast<wchar_t*>(memory_.at(kTextAt));
    info.cchTextMax = MAX_PATH;
    memory_.Write(0, &info, sizeof info);
    Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory_.at(0)));
    // One unit more than is read, and zeroed, so the string ends even if all 260 units are filled.
    wchar_t text[MAX_PATH + 1] = L"";
    memory_.Read(kTextAt, text, MAX_PATH * sizeof(wchar_t));
    return text;
  }

 private:
  // The 15-second limit keeps a hung installer from hanging the test; result starts at 0, so a
  // failed send reads as null.
  LRESULT Send(UINT message, WPARAM w, LPARAM l) const {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(tree_, message, w, l, SMTO_NORMAL, 15000, &result);
    return static_cast<LRESULT>(result);
  }

  HWND tree_;
  RemoteBuffer memory_;
};

TEST(DirectoryChoice, ThePickerOpensByMouseAndBySpaceAndHoldsTheWholeWindowUntilCancelled) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  // Something of the user's own in the box, which cancelling must not throw away.
  ASSERT_TRUE(installer.ToDirectoryPage("D:\\自选目录"));
  ASSERT_TRUE(installer.Visible(按钮4));
  const std::string typed = "D:\\自选目录";
  ASSERT_EQ(installer.Text(编辑框2), typed);

  struct Opening {
    const char* how;
    bool byKey;
    bool cancelByKey;
  } const openings[] = {
      {"mouse, then Esc", false, true},
      {"Space, then the cancel button", true, false},
  };
  for (const Opening& o : openings) {
    if (o.byKey) {
      // The mouse opening left the focus on the button, which Space needs, so the order of the
      // openings matters.
      ASSERT_EQ(installer.Focused(), 按钮4) << o.how;
      installer.Key(VK_SPACE, false, false, false);
    } else {
      // No waiting for idle: the click's handler returns only after the picker closes, and the
      // picker is what comes next.
      installer.Click(按钮4, false);
    }
    HWND picker = installer.WaitForPicker();
    ASSERT_NE(picker, nullptr) << o.how;
    EXPECT_EQ(WindowText(GetDlgItem(picker, kTitleLine)), "请选择安装目录") << o.how;
    EXPECT_EQ(GetWindow(picker, GW_OWNER), installer.Window()) << o.how;
    EXPECT_FALSE(IsWindowEnabled(installer.Window())) << o.how;
    if (!o.byKey) {
      EXPECT_TRUE(SaveWindowPicture(picker, "picker"));
    }

    // The window takes no input meanwhile: Back, clicked where the picker leaves it bare.
    RECT back = Rect(installer.Control(按钮5));
    RECT shown = Rect(picker), covered;
    // A click on a spot the picker covers would reach the picker and prove nothing, so an
    // overlapping picker goes to the screen's corner.
    if (IntersectRect(&covered, &back, &shown))
      SetWindowPos(picker, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    installer.ClickAt(Centre(back), false);
    // Nothing signals a click that is ignored, so a fixed pause gives a wrong reaction time to
    // show.
    Sleep(200);
    EXPECT_TRUE(IsWindow(picker)) << o.how;
    EXPECT_TRUE(installer.Visible(编辑框2)) << o.how << ": still the directory page";

    if (o.cancelByKey) {
      installer.Key(VK_ESCAPE, false, false, false);
    } else {
      installer.ClickAt(ScreenCentre(GetDlgItem(picker, IDCANCEL)), false);
    }
    ASSERT_TRUE(WaitUntilGone(picker)) << o.how;
    installer.WaitIdle();

    EXPECT_EQ(installer.Text(编辑框2), typed) << o.how;
    EXPECT_TRUE(IsWindowEnabled(installer.Window())) << o.how;
    // Closing a picker with a disabled owner can activate another program's window; these two
    // checks tell that activation came back.
    EXPECT_EQ(ActiveWindowOf(installer), installer.Window()) << o.how;
    EXPECT_EQ(GetForegroundWindow(), installer.Window()) << o.how;
    EXPECT_TRUE(installer.Visible(编辑框2)) << o.how;
  }
}

TEST(DirectoryChoice, AFolderChosenInTheTreeReplacesTheBox) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_TRUE(installer.ToDirectoryPage());

  const std::string windows = WindowsFolder();
  const std::string windowsName = windows.substr(windows.find_last_of('\\') + 1);
  const std::string computer = Utf8(ComputerName());
  struct Choice {
    std::vector<std::string> names;
    std::string expected;
  } const choices[] = {
      {{computer, "(C:)"}, "C:\\"},  // a drive root keeps its separator
      {{computer, "(C:)", windowsName}, windows},
  };
  for (const Choice& c : choices) {
    installer.Click(按钮4, false);
    HWND picker = installer.WaitForPicker();
    ASSERT_NE(picker, nullptr) << c.expected;
    FolderTree tree(installer, picker);
    HTREEITEM item = tree.Find(c.names);
    ASSERT_NE(item, nullptr) << c.expected;

    // A click on a label now and then selects nothing: the selection tells.
    EXPECT_TRUE(installer.ClickAtUntil(tree.LabelCentre(item), [&] { return tree.Selected() == item; })) << c.expected;
    installer.ClickAt(ScreenCentre(GetDlgItem(picker, IDOK)), false);
    ASSERT_TRUE(WaitUntilGone(picker)) << c.expected;
    installer.WaitIdle();

    EXPECT_EQ(lstrcmpiW(installer.TextInUtf16(编辑框2).c_str(), Wide(c.expected).c_str()), 0)
        << installer.Text(编辑框2) << " instead of " << c.expected;
    EXPECT_TRUE(IsWindowEnabled(installer.Window()));
  }
}

// The picker's instruction, its tree and the path it gives all cross as UTF-16: a folder
// whatever its name is the box's text to the byte, and installed into.
TEST(DirectoryChoice, AFolderWithAKoreanNameChosenInTheTreeIsTakenWholeAndInstalledInto) {
  const std::wstring name = L"설치 폴더_" + std::to_wstring(GetCurrentProcessId());
  const ExactFolder folder(L"C:\\" + name);
  ASSERT_TRUE(folder.Made());
  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_TRUE(installer.ToDirectoryPage());
  installer.Click(按钮4, false);
  HWND picker = installer.WaitForPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(picker, kTitleLine)), "请选择安装目录");
  FolderTree tree(installer, picker);
  HTREEITEM item = tree.Find(std::vector<std::wstring>{ComputerName(), L"(C:)", name});
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(installer.ClickAtUntil(tree.LabelCentre(item), [&] { return tree.Selected() == item; }));
  installer.ClickAt(ScreenCentre(GetDlgItem(picker, IDOK)), false);
  ASSERT_TRUE(WaitUntilGone(picker));
  installer.WaitIdle();
  ASSERT_EQ(installer.Text(编辑框2), Utf8(folder.Path()));

  ASSERT_TRUE(installer.ClickUntil(按钮6, [&] { return installer.Visible(进度条1); }));
  installer.WaitIdle();
  EXPECT_EQ(installer.Text(编辑框3), SuccessLog());
  EXPECT_EQ(Listing(Tree(folder.Path())), Listing(InstalledTree()));
  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
}

}  // namespace
