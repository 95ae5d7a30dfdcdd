// What the installer's process loads, and from where. People start it from their
// download folder, where anybody can put a file: a DLL there must never be loaded.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>

#include "support/expected_installation.h"
#include "support/file_tree_win32.h"
#include "support/folders_win32.h"
#include "support/installer_harness_win32.h"
#include "support/temp_folder_win32.h"
#include "support/wide_win32.h"

using namespace support;

namespace {

// Every module that a start, a browse and an installation load into the installer's
// process under Wine 8 (WINEDEBUG=+loaddll), with and without the delay loading.
const char* const kLoadedModules[] = {
    "advapi32.dll", "combase.dll", "comctl32.dll", "gdi32.dll",    "imm32.dll",   "kernel32.dll",
    "kernelbase.dll", "msimg32.dll", "msvcrt.dll", "ole32.dll", "rpcrt4.dll", "sechost.dll",
    "shcore.dll",   "shell32.dll",  "shlwapi.dll", "ucrtbase.dll", "user32.dll", "uxtheme.dll",
    "version.dll",  "win32u.dll",   "winex11.drv", "zlib1.dll",
};

// bin\planted\: a copy of installer.exe among a planted DLL under each of those names.
class PlantedFolder {
 public:
  PlantedFolder() : path_(BinFolder() + "planted"), folder_(Wide(path_)) {
    copied_ = folder_.Made() &&
              CopyFileW(Wide(BinFolder() + "installer.exe").c_str(), Wide(path_ + "\\installer.exe").c_str(), TRUE) != FALSE;
    for (const char* name : kLoadedModules)
      copied_ = copied_ && CopyFileW(Wide(BinFolder() + "planted.dll").c_str(), Wide(path_ + "\\" + name).c_str(), TRUE);
  }

  bool Copied() const { return copied_; }
  const std::string& Path() const { return path_; }
  // The names of the planted DLLs that were loaded, one a line.
  std::string Loaded() const {
    std::string loaded;
    for (const char* name : kLoadedModules)
      if (Exists(path_ + "\\" + name + ".loaded")) loaded += std::string(name) + "\n";
    return loaded;
  }

 private:
  std::string path_;
  ExactFolder folder_;
  bool copied_ = false;
};

// The folder picker opened by the browse button, closed again without a choice.
void BrowseAndCancel(Installer& installer) {
  installer.Click(按钮4, false);
  HWND picker = installer.WaitForPicker();
  ASSERT_NE(picker, nullptr);
  PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntilGone(picker));
  installer.WaitIdle();
}

// The path of the module of that name in the process, empty when it has none.
std::wstring ModulePath(DWORD processId, const wchar_t* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return L"";
  MODULEENTRY32W module = {};
  module.dwSize = sizeof module;
  std::wstring path;
  for (BOOL more = Module32FirstW(snapshot, &module); more && path.empty(); more = Module32NextW(snapshot, &module))
    if (lstrcmpiW(module.szModule, name) == 0) path = module.szExePath;
  CloseHandle(snapshot);
  return path;
}

TEST(DllLoading, NoDllPlantedBesideTheInstallerIsLoadedByAStartABrowseOrAnInstallation) {
  PlantedFolder folder;
  ASSERT_TRUE(folder.Copied());
  {
    Installer installer("planted\\installer.exe");
    // Whatever the run came to, the planted DLLs that were loaded are named first.
    EXPECT_EQ(folder.Loaded(), "");
    ASSERT_TRUE(installer.Started());
    ASSERT_TRUE(installer.ToDirectoryPage(folder.Path().c_str()));
    ASSERT_NO_FATAL_FAILURE(BrowseAndCancel(installer));
    ASSERT_TRUE(installer.ClickUntil(按钮6, [&] { return installer.Visible(进度条1); }));
    installer.WaitIdle();
    EXPECT_EQ(installer.Text(编辑框3), SuccessLog());
    installer.Click(按钮7);
    installer.Click(按钮8, /*wait=*/false);
    EXPECT_EQ(installer.WaitForExit(15000), 0u);
  }
  EXPECT_EQ(folder.Loaded(), "");
}

TEST(DllLoading, CommonControlsAreVersionSixThroughTheManifest) {
  Installer installer;
  ASSERT_TRUE(installer.Started());
  std::wstring path = ModulePath(installer.ProcessId(), L"comctl32.dll");
  CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
  EXPECT_NE(path.find(L"\\winsxs\\x86_microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::wstring::npos)
      << Utf8(path);
}

}  // namespace
