// What the installer's process loads, and from where. People start it from their
// download folder, where anybody can put a file: a DLL there must never be loaded.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdio>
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
// In the copy with `withoutDefaultDirectories`, each "SetDefaultDllDirectories" of the
// image is misspelt, so that the installer cannot find the function, as on Windows 7
// and Vista without KB2533623.
class PlantedFolder {
 public:
  explicit PlantedFolder(bool withoutDefaultDirectories)
      : path_(BinFolder() + "planted"), folder_(Wide(path_)) {
    std::string image = FileBytes(BinFolder() + "installer.exe");
    if (withoutDefaultDirectories) {
      const std::string name = "SetDefaultDllDirectories";
      for (std::size_t at = image.find(name + '\0'); at != std::string::npos; at = image.find(name + '\0', at)) {
        image[at + name.size() - 1] = 'X';
        ++misspelt_;
      }
    }
    copied_ = folder_.Made() && PutFile(path_ + "\\installer.exe", image);
    for (const char* name : kLoadedModules)
      copied_ = copied_ && CopyFileW(Wide(BinFolder() + "planted.dll").c_str(), Wide(path_ + "\\" + name).c_str(), TRUE);
  }

  bool Copied() const { return copied_; }
  int Misspelt() const { return misspelt_; }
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
  int misspelt_ = 0;
};

// Wine's trace of the modules that the programs started meanwhile load: set for them
// alone through their environment, it lands where this process's standard error goes,
// the file that scripts/wine-run names in WINE_RUN_STDERR.
class LoadTrace {
 public:
  LoadTrace() : file_(StandardErrorFile()), from_(FileBytes(file_).size()) {
    const DWORD length = GetEnvironmentVariableW(L"WINEDEBUG", before_, kRoom);
    hadBefore_ = length != 0 && length < kRoom;
    SetEnvironmentVariableW(L"WINEDEBUG", L"+pid,+loaddll");
  }
  ~LoadTrace() { SetEnvironmentVariableW(L"WINEDEBUG", hadBefore_ ? before_ : nullptr); }
  LoadTrace(const LoadTrace&) = delete;
  LoadTrace& operator=(const LoadTrace&) = delete;

  bool Readable() const { return !file_.empty(); }
  // Each module that the process loaded, as Wine traces it: its path, and after a blank
  // whether Wine took its own builtin or the file at that path; one a line.
  std::string ModulesOf(DWORD processId) const {
    const std::string text = FileBytes(file_).substr(from_);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%04lx:", static_cast<unsigned long>(processId));
    std::string modules;
    for (std::size_t line = 0, end; line < text.size(); line = end + 1) {
      end = text.find('\n', line);
      if (end == std::string::npos) end = text.size();
      const std::string entry = text.substr(line, end - line);
      const std::size_t loaded = entry.find(":trace:loaddll:build_module Loaded L\"");
      if (entry.rfind(prefix, 0) != 0 || loaded == std::string::npos) continue;
      std::string path;
      std::size_t i = entry.find('"', loaded) + 1;
      for (; i < entry.size() && entry[i] != '"'; ++i) path += entry[i] == '\\' ? entry[++i] : entry[i];  // "\\": one
      const bool builtin = entry.size() >= 9 && entry.compare(entry.size() - 9, 9, ": builtin") == 0;
      modules += path + (builtin ? " builtin\n" : " native\n");
    }
    return modules;
  }

 private:
  static std::string StandardErrorFile() {
    wchar_t unixPath[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"WINE_RUN_STDERR", unixPath, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : WinePath(Utf8(unixPath));
  }

  static constexpr DWORD kRoom = 256;
  std::string file_;
  std::size_t from_;
  wchar_t before_[kRoom] = L"";
  bool hadBefore_ = false;
};

// What the loader resolves before the program's first instruction: the import table's
// two DLLs (tests/build/import_table_test.sh) and kernel32's own kernelbase. Wine's
// loader looks for them in the program's folder first, and then takes its builtin
// whatever it found there; Windows takes them from its KnownDLLs.
const char* const kLoadTimeImports[] = {"kernel32.dll", "kernelbase.dll", "msvcrt.dll"};

// The modules among `modules` (LoadTrace::ModulesOf) that lie in `folder`, letter case
// aside, but for a load-time import for which Wine took its builtin.
std::string ModulesIn(const std::string& modules, const std::string& folder) {
  std::string within;
  for (std::size_t line = 0, end; line < modules.size(); line = end + 1) {
    end = modules.find('\n', line);
    const std::string module = modules.substr(line, end - line);
    if (module.size() <= folder.size() || module[folder.size()] != '\\' ||
        lstrcmpiW(Wide(module.substr(0, folder.size())).c_str(), Wide(folder).c_str()) != 0)
      continue;
    bool loadTimeBuiltin = false;
    for (const char* name : kLoadTimeImports)
      loadTimeBuiltin = loadTimeBuiltin || lstrcmpiW(Wide(module.substr(folder.size() + 1)).c_str(),
                                                     Wide(std::string(name) + " builtin").c_str()) == 0;
    if (!loadTimeBuiltin) within += module + "\n";
  }
  return within;
}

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

// With SetDefaultDllDirectories and without it: no module from the installer's folder
// but the installer itself, neither by the markers the planted DLLs leave nor in Wine's
// trace of every module the process loaded.
TEST(DllLoading, NoDllPlantedBesideTheInstallerIsLoadedByAStartABrowseOrAnInstallation) {
  struct {
    const char* what;
    bool withoutDefaultDirectories;
  } const rows[] = {
      {"installer.exe as built", false},
      {"a copy that cannot find SetDefaultDllDirectories", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    PlantedFolder folder{row.withoutDefaultDirectories};
    ASSERT_TRUE(folder.Copied());
    if (row.withoutDefaultDirectories) {
      ASSERT_GT(folder.Misspelt(), 0);
    }
    LoadTrace trace;
    ASSERT_TRUE(trace.Readable()) << "run through scripts/wine-run, which names the file in WINE_RUN_STDERR";
    DWORD processId = 0;
    {
      Installer installer("planted\\installer.exe");
      processId = installer.ProcessId();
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
    std::string modules = trace.ModulesOf(processId);
    EXPECT_EQ(ModulesIn(modules, folder.Path()), folder.Path() + "\\installer.exe native\n") << modules;
    // The trace went on to the end: the picker's shell32 is in it.
    for (char& c : modules)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    EXPECT_NE(modules.find("\\shell32.dll builtin\n"), std::string::npos) << modules;
  }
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
