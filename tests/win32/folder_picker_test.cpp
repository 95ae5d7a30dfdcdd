// The shell's folder picker for real, driven from a second thread while the test's
// thread sits in the picker's modal loop.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/folders_win32.h"
#include "support/picker_tree_win32.h"
#include "support/scoped_bindings.h"
#include "support/temp_folder_win32.h"
#include "support/wide_win32.h"
#include "wizard/folder_picker.h"

using namespace support;

namespace {

BOOL CALLBACK MatchPicker(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[16];
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !GetClassNameW(window, name, 16) ||
      lstrcmpW(name, L"#32770") != 0)
    return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The picker's dialog once it shows; null if it never does.
HWND OpenPicker() {
  HWND found = nullptr;
  // 500 tries 20 ms apart give the dialog about ten seconds to show.
  for (int tries = 0; tries < 500 && found == nullptr; ++tries) {
    EnumWindows(MatchPicker, reinterpret_cast<LPARAM>(&found));
    if (found == nullptr) Sleep(20);
  }
  return found;
}

// The picker's tree, read in this process.
struct LocalTree {
  HWND tree;

  void Expand(HTREEITEM item) const { SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)); }
  HTREEITEM Next(UINT relation, HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  }
  std::wstring Text(HTREEITEM item) const {
    wchar_t text[MAX_PATH] = L"";
    TVITEMW info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = MAX_PATH;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
    return text;
  }
};

// Written by the driver thread. The defaults remain when no dialog appeared, and itemFound also
// stays false for actions that look for no item.
struct Seen {
  HWND picker = nullptr;
  HWND owner = nullptr;
  std::string titleLine;
  std::vector<bool> enabledWhileOpen;  // the test's windows, in order
  bool itemFound = false;
};

class ShellPicker : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    // Three windows of the program: the main one, another enabled, one disabled already.
    for (int i = 0; i < 3; ++i) {
      HWND window = CreateWindowExW(0, L"STATIC", L"window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50 + 40 * i,
                                    50 + 40 * i, 300, 200, nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(window, nullptr);
      windows.push_back(window);
    }
    EnableWindow(windows[2], FALSE);
    SetForegroundWindow(windows[0]);
    SetActiveWindow(windows[0]);
    ASSERT_EQ(GetActiveWindow(), windows[0]);
  }
  void TearDown() override {
    for (HWND window : windows) DestroyWindow(window);
    OleUninitialize();
  }

  // Shows the shell's picker; `act` runs on a second thread with the open picker and ends it.
  OwnedText Browse(bool listFiles, const std::function<void(HWND picker, Seen& seen)>& act) {
    std::thread driver([&] {
      seen.picker = OpenPicker();
      if (seen.picker == nullptr) return;
      seen.owner = GetWindow(seen.picker, GW_OWNER);
      wchar_t line[256] = L"";
      GetDlgItemTextW(seen.picker, kTitleLine, line, 256);
      seen.titleLine = Utf8(line);
      for (HWND window : windows) seen.enabledWhileOpen.push_back(IsWindowEnabled(window) != FALSE);
      act(seen.picker, seen);
    });
    BoundFolderPicker bound{ShellFolderPicker()};
    OwnedText path = BrowseForFolder("请选择安装目录", listFiles);
    driver.join();
    return path;
  }

  // Selects the item with those names in the tree, then presses the button.
  template <typename Name = std::string>
  static std::function<void(HWND, Seen&)> Pick(std::vector<Name> names, int button = IDOK) {
    return [names, button](HWND picker, Seen& seen) {
      HWND tree = GetDlgItem(picker, kFolderTree);
      HTREEITEM item = FindItem(LocalTree{tree}, names);
      seen.itemFound = item != nullptr;
      if (item != nullptr) SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
      PostMessageW(picker, WM_COMMAND, button, 0);
    };
  }

  void ExpectRestored() {
    EXPECT_TRUE(IsWindowEnabled(windows[0]));
    EXPECT_TRUE(IsWindowEnabled(windows[1]));
    EXPECT_FALSE(IsWindowEnabled(windows[2])) << "disabled before, so disabled after";
    EXPECT_EQ(GetActiveWindow(), windows[0]);
    EXPECT_EQ(GetForegroundWindow(), windows[0]);
  }

  std::vector<HWND> windows;
  Seen seen;
};

TEST_F(ShellPicker, WhileOpenItIsModalToEveryWindowOfTheProgramAndShowsTheTitle) {
  OwnedText path = Browse(false, [](HWND picker, Seen&) { PostMessageW(picker, WM_COMMAND, IDCANCEL, 0); });

  ASSERT_NE(seen.picker, nullptr) << "no picker appeared";
  EXPECT_EQ(seen.owner, windows[0]) << "owned by the window that was active";
  EXPECT_EQ(seen.titleLine, "请选择安装目录");
  EXPECT_EQ(seen.enabledWhileOpen, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(path.absent());
  ExpectRestored();
}

TEST_F(ShellPicker, EndsInAPathOrInTheAbsentText) {
  const std::string windowsFolder = WindowsFolder();
  const std::string windowsName = windowsFolder.substr(windowsFolder.find_last_of('\\') + 1);
  struct Case {
    const char* what;
    std::vector<std::string> names;
    int button;
    std::string expected;  // empty: the absent text
  };
  const std::string computer = Utf8(ComputerName()), controlPanel = Utf8(ShellName(CSIDL_CONTROLS));
  const Case cases[] = {
      {"a drive root keeps its separator", {computer, "(C:)"}, IDOK, "C:\\"},
      {"a folder", {computer, "(C:)", windowsName}, IDOK, windowsFolder},
      {"a virtual item has no path", {computer}, IDOK, ""},
      {"the control panel has no path", {computer, controlPanel}, IDOK, ""},
      {"cancel after choosing", {computer, "(C:)"}, IDCANCEL, ""},
  };
  for (const Case& c : cases) {
    seen = Seen{};
    OwnedText path = Browse(false, Pick(c.names, c.button));
    ASSERT_NE(seen.picker, nullptr) << c.what;
    EXPECT_TRUE(seen.itemFound) << c.what;
    if (c.expected.empty()) {
      EXPECT_TRUE(path.absent()) << c.what;
    } else {
      ASSERT_FALSE(path.absent()) << c.what;
      EXPECT_EQ(lstrcmpiW(Wide(path.get()).c_str(), Wide(c.expected).c_str()), 0) << c.what << ": " << path.get();
    }
    ExpectRestored();
  }
}

TEST_F(ShellPicker, ClosingThePickerGivesTheAbsentText) {
  OwnedText path = Browse(false, [](HWND picker, Seen&) { PostMessageW(picker, WM_CLOSE, 0, 0); });
  ASSERT_NE(seen.picker, nullptr);
  EXPECT_TRUE(path.absent());
  ExpectRestored();
}

TEST_F(ShellPicker, FilesAreListedOnlyWhenAsked) {
  const std::string windowsFolder = WindowsFolder();
  const std::string windowsName = windowsFolder.substr(windowsFolder.find_last_of('\\') + 1);
  const std::vector<std::string> iniFile = {Utf8(ComputerName()), "(C:)", windowsName, "win.ini"};
  for (bool listFiles : {false, true}) {
    seen = Seen{};
    OwnedText path = Browse(listFiles, Pick(iniFile));
    ASSERT_NE(seen.picker, nullptr);
    EXPECT_EQ(seen.itemFound, listFiles);
    if (listFiles) {
      ASSERT_FALSE(path.absent());
      EXPECT_EQ(lstrcmpiW(Wide(path.get()).c_str(), Wide(windowsFolder + "\\win.ini").c_str()), 0) << path.get();
    }
  }
}

std::wstring Repeated(const std::wstring& text, int times) {
  std::wstring repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// 144 UTF-16 units, 424 bytes of UTF-8: more than an ANSI path's 260, which the shell's
// ANSI call filled without its terminating zero.
TEST_F(ShellPicker, AFolderWhosePathIsLongerThanAnAnsiPathIsGivenWhole) {
  const std::wstring outer = Repeated(L"鹭汀浏览器", 16), inner = Repeated(L"选择目录测试", 10);
  const ExactFolder folder(L"C:\\" + outer);
  ASSERT_TRUE(folder.Made());
  const std::wstring path = folder.Path() + L"\\" + inner;
  ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
  const std::string expected = Utf8(path);
  ASSERT_EQ(expected.size(), 424u);

  OwnedText picked = Browse(false, Pick<std::wstring>({ComputerName(), L"(C:)", outer, inner}));
  ASSERT_NE(seen.picker, nullptr);
  ASSERT_TRUE(seen.itemFound);
  ASSERT_FALSE(picked.absent());
  EXPECT_EQ(std::string(picked.get()), expected);
  ExpectRestored();
}

// Whatever a folder is called, its path is given whole, to the byte.
TEST_F(ShellPicker, APickedFolderIsTakenWhateverItsName) {
  const std::wstring names[] = {
      L"설치 프로그램",                  // Korean
      L"J\u00F6rg Stra\u00DFe",        // German
      L"Fotos \U0001F600",              // an emoji: a surrogate pair
      L"Cafe\u0301",                    // a combining accent
      L"\u041F\u0440\u043E\u0433",   // Cyrillic
  };
  for (const std::wstring& base : names) {
    const std::wstring name = L"picker_" + std::to_wstring(GetCurrentProcessId()) + L"_" + base;
    SCOPED_TRACE(Utf8(name));
    seen = Seen{};
    const ExactFolder folder(L"C:\\" + name);
    ASSERT_TRUE(folder.Made());

    OwnedText picked = Browse(false, Pick<std::wstring>({ComputerName(), L"(C:)", name}));
    ASSERT_NE(seen.picker, nullptr);
    EXPECT_TRUE(seen.itemFound);
    ASSERT_FALSE(picked.absent());
    EXPECT_EQ(std::string(picked.get()), Utf8(folder.Path()));
    ExpectRestored();
  }
}

}  // namespace
