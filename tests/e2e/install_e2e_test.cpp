// The installation as a person runs it: real clicks and typing through the five pages
// into a folder of a Wine drive, and the files it leaves, even when it is killed.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "support/expected_installation.h"
#include "support/child_process_win32.h"
#include "support/file_tree_win32.h"
#include "support/folders_win32.h"
#include "support/installer_harness_win32.h"
#include "support/mapped_drive_win32.h"
#include "support/temp_folder_win32.h"
#include "support/wide_win32.h"

namespace {
using namespace support;

// A fresh folder on the Z: drive for one test, removed with everything in it.
class InstallFolder : public TempFolder {
 public:
  InstallFolder() : TempFolder("install_e2e", WinePath("/tmp/")) {}
  std::string Product() const { return Path() + kProduct; }
};

// Through the welcome and statement pages, then the folder typed over the box's text.
void ToDirectoryPage(Installer& installer, const std::string& base) {
  ASSERT_TRUE(installer.ToDirectoryPage(base.c_str()));
  ASSERT_EQ(installer.Text(编辑框2), base);
}

// Waits, without blocking on the busy window, until the file at `path` has `size` bytes.
// It looks without opening the file: an opener would make the installer find its
// target held open and leave it.
bool WaitForSize(const std::string& path, std::size_t size, DWORD milliseconds = 15000) {
  for (DWORD waited = 0; waited < milliseconds; waited += 5) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
        data.nFileSizeLow == size)
      return true;
    Sleep(5);
  }
  return false;
}

// Clicks Next on the directory page; returns once the installation page shows, while
// the installation runs and the window is busy.
void ClickInstall(Installer& installer) {
  ASSERT_TRUE(installer.ClickUntil(按钮6, [&] { return installer.Visible(进度条1); }));
}

// Clicks Next on the directory page and returns within the first pause: the main program
// is in place before it begins. The window stays busy until the installation's end.
void StartInstallation(Installer& installer, InstallFolder& folder) {
  ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, folder.Path()));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  ASSERT_TRUE(WaitForSize(folder.Product() + "\\quavel.exe", MainProgram().size()));
}

TEST(Install, ThroughAllFivePagesIntoAWineDriveFolderAndFinish) {
  InstallFolder folder;
  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(StartInstallation(installer, folder));
  Sleep(150);
  installer.Screenshot("page3_pause");

  installer.WaitIdle();
  EXPECT_TRUE(installer.Visible(进度条1));
  EXPECT_TRUE(installer.Visible(编辑框3));
  EXPECT_EQ(installer.Text(编辑框3), SuccessLog());
  EXPECT_EQ(SendMessageW(installer.Control(进度条1), PBM_GETPOS, 0, 0), 100);
  EXPECT_TRUE(installer.Enabled(按钮7));
  EXPECT_EQ(Listing(Tree(folder.Path())), Listing(InstalledTree()));
  installer.Screenshot("page3_done");

  installer.Click(按钮7);
  EXPECT_TRUE(installer.Visible(按钮8));
  EXPECT_FALSE(installer.Visible(编辑框3));
  installer.Screenshot("page4");

  installer.Click(按钮8, /*wait=*/false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
  EXPECT_EQ(Listing(Tree(folder.Path())), Listing(InstalledTree()));
}

TEST(Install, AFailedInstallationNeverReachesTheLastPageAndStillClosesWithZero) {
  InstallFolder folder;
  CreateDirectoryW(Wide(folder.Product()).c_str(), nullptr);
  ASSERT_TRUE(PutFile(folder.Product() + "\\quavel.exe", "earlier"));
  SetFileAttributesW(Wide(folder.Product() + "\\quavel.exe").c_str(), FILE_ATTRIBUTE_READONLY);

  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, folder.Path()));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  installer.WaitIdle();

  const std::string log = installer.Text(编辑框3);
  EXPECT_NE(log.find(FailureLine(kCannotWriteFile, folder.Product() + "\\quavel.exe", "")), std::string::npos) << log;
  EXPECT_EQ(log.substr(log.size() - (sizeof kFailedEnd - 1)), kFailedEnd);
  EXPECT_EQ(SendMessageW(installer.Control(进度条1), PBM_GETPOS, 0, 0), 100);
  // The bar's error state is not asked for: Wine 8's progress bar keeps none.
  EXPECT_FALSE(installer.Enabled(按钮7));
  installer.Click(按钮7);
  EXPECT_TRUE(installer.Visible(编辑框3));
  installer.Screenshot("page3_failed");
  EXPECT_EQ(FileBytes(folder.Product() + "\\quavel.exe"), "earlier");

  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
}

// Elevated (as under Wine), a product directory that someone made first as a link to
// elsewhere, or as a folder of another user's, is not used: one line names it and says
// why, the run fails, and nothing is written, there or where the link leads. Made from
// the Linux side; another Unix user's folder only when the tests run as root.
TEST(Install, AProductDirectoryThatIsALinkOrAnotherUsersIsRefusedAndNothingIsWritten) {
  const std::string name = std::string("'") + (kProduct + 1) + "'";
  struct {
    const char* what;
    std::string make;  // run in the folder
    const char* reason;
  } const rows[] = {
      {"a link to elsewhere", "mkdir elsewhere && ln -s elsewhere " + name, kIsLinkReason},
      {"another user's folder", "[ $(id -u) = 0 ] && mkdir " + name + " && chown nobody " + name,
       kAnotherOwnerReason},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    InstallFolder folder;
    const std::string unix = UnixPath(folder.Path());
    ASSERT_FALSE(unix.empty());
    RunUnixCommand("cd '" + unix + "' && " + row.make);
    if (!Exists(folder.Product())) {
      std::printf("not root: no folder of another user's to install into\n");
      continue;
    }
    {
      Installer installer;
      ASSERT_TRUE(installer.Started());
      ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, folder.Path()));
      ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
      installer.WaitIdle();
      EXPECT_EQ(installer.Text(编辑框3), RefusedDirectoryLog(folder.Product(), row.reason));
      EXPECT_EQ(SendMessageW(installer.Control(进度条1), PBM_GETPOS, 0, 0), 100);
      EXPECT_FALSE(installer.Enabled(按钮7));
      installer.Screenshot("page3_refused");
      installer.Key(VK_ESCAPE, false, false, false);
      EXPECT_EQ(installer.WaitForExit(15000), 0u);
    }
    // Nothing in the product directory, nor where the link leads.
    EXPECT_TRUE(Tree(folder.Product()).empty());
    RunUnixCommand("cd '" + unix + "' && if [ -L " + name + " ]; then rm " + name + "; fi");  // from this side
  }
}

TEST(Install, KilledDuringAPauseLeavesEachFileWholeEitherEarlierOrNew) {
  // Killed in the first, second and third pause: after one, two and three files.
  const char* const files[] = {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html"};
  const std::string written[] = {MainProgram(), Settings(), Settings()};
  for (int killedAfter = 0; killedAfter < 3; ++killedAfter) {
    SCOPED_TRACE(files[killedAfter]);
    InstallFolder folder;
    for (const char* directory : {"", "\\Html"}) CreateDirectoryW(Wide(folder.Product() + directory).c_str(), nullptr);
    for (const char* file : files) ASSERT_TRUE(PutFile(folder.Product() + file, std::string(3000, 'e')));

    Installer installer;
    ASSERT_TRUE(installer.Started());
    ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, folder.Path()));
    ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
    ASSERT_TRUE(WaitForSize(folder.Product() + files[killedAfter], written[killedAfter].size()));
    ASSERT_TRUE(TerminateProcess(installer.Process(), 7));
    ASSERT_EQ(installer.WaitForExit(15000), 7u);

    for (int i = 0; i < 3; ++i) {
      std::string now = FileBytes(folder.Product() + files[i]);
      if (i <= killedAfter) {
        EXPECT_TRUE(now == written[i]) << files[i] << " holds " << now.size() << " bytes";
      } else {
        EXPECT_TRUE(now == written[i] || now == std::string(3000, 'e')) << files[i] << " holds " << now.size() << " bytes";
      }
    }
    // Nothing beside them: no temporary file is left once a file is in place.
    std::map<std::string, std::string> tree = Tree(folder.Path());
    for (const auto& [name, content] : tree) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

std::string Word(std::uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
          static_cast<char>(value >> 24)};
}

// Where `bytes` lie in `image`; npos unless they lie there exactly once.
std::size_t OnlyPlace(const std::string& image, const std::string& bytes) {
  const std::size_t at = image.find(bytes);
  return at == std::string::npos || image.find(bytes, at + 1) != std::string::npos ? std::string::npos : at;
}

// `image` with one bit flipped at `at`, as a bad download or disk would leave it, put
// beside the installers as `name`.
bool PutFlipped(const std::string& name, std::string image, std::size_t at) {
  if (at >= image.size()) return false;
  image[at] ^= 0x10;
  return PutFile(BinFolder() + name, image);
}

// A copy of installer.exe with one bit flipped in the middle of the bytes of the record
// that carries `payload`; false when the record is not found exactly once.
bool PutDamagedCopy(const std::string& name, const std::string& payload) {
  const std::string image = FileBytes(BinFolder() + "installer.exe");
  const std::size_t at = OnlyPlace(image, Word(1) + Word(static_cast<std::uint32_t>(payload.size())) + payload);
  return at != std::string::npos && PutFlipped(name, image, at + 8 + payload.size() / 2);
}

// Where installer_compressed.exe's main program record lies, found by its first two
// words: the compressed form and the main program's length. npos when it is not there
// exactly once, or when the image holds the main program's bytes as they are.
std::size_t CompressedRecord(const std::string& image) {
  if (image.find(MainProgram()) != std::string::npos) return std::string::npos;
  const std::size_t at = OnlyPlace(image, Word(2) + Word(static_cast<std::uint32_t>(MainProgram().size())));
  return at == std::string::npos || at + 12 > image.size() ? std::string::npos : at;
}

// A copy of installer_compressed.exe with one bit flipped in the middle of the main
// program's stored bytes.
bool PutDamagedCompressedCopy(const std::string& name) {
  const std::string image = FileBytes(BinFolder() + "installer_compressed.exe");
  const std::size_t at = CompressedRecord(image);
  if (at == std::string::npos) return false;
  std::uint32_t stored = 0;  // the stored length, the record's third word
  std::memcpy(&stored, image.data() + at + 8, sizeof stored);
  return PutFlipped(name, image, at + 12 + stored / 2);
}

TEST(Install, ADamagedInstallerWritesNoFileKeepsTheEarlierOnesAndSaysToDownloadItAgain) {
  struct {
    const char* exe;
    std::function<bool(const std::string&)> put;
    const char* screenshot;
  } const cases[] = {
      {"damaged_program.exe", [](const std::string& exe) { return PutDamagedCopy(exe, MainProgram()); },
       "page3_damaged"},
      {"damaged_settings.exe", [](const std::string& exe) { return PutDamagedCopy(exe, Settings()); },
       "page3_damaged_settings"},
      {"damaged_compressed.exe", PutDamagedCompressedCopy, "page3_damaged_compressed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    ASSERT_TRUE(c.put(c.exe));
    InstallFolder folder;
    for (const char* directory : {"", "\\Html"}) CreateDirectoryW(Wide(folder.Product() + directory).c_str(), nullptr);
    for (const char* file : {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html"})
      ASSERT_TRUE(PutFile(folder.Product() + file, "earlier"));

    Installer installer(c.exe);
    ASSERT_TRUE(installer.Started());
    ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, folder.Path()));
    ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
    installer.WaitIdle();

    // Whichever payload is damaged, no file is written: each file step says why.
    EXPECT_EQ(installer.Text(编辑框3), DamagedInstallerLog(folder.Path()));
    EXPECT_FALSE(installer.Enabled(按钮7));

    // Every earlier file is as it was, byte for byte, the directories are made, and
    // nothing else lies in the product directory: no temporary either.
    std::map<std::string, std::string> expected = InstalledTree();
    for (const char* file : {"鹭汀浏览器\\quavel.exe", "鹭汀浏览器\\nelo.ini", "鹭汀浏览器\\Html\\Help.html"})
      expected[file] = "earlier";
    EXPECT_EQ(Listing(Tree(folder.Path())), Listing(expected));
    installer.Screenshot(c.screenshot);

    installer.Key(VK_ESCAPE, false, false, false);
    EXPECT_EQ(installer.WaitForExit(15000), 0u);
    DeleteFileW(Wide(BinFolder() + c.exe).c_str());
  }
}

// Built from the same objects with the main program compressed, the installer decodes
// it into place: the same tree, byte for byte, over an earlier installation.
TEST(Install, TheCompressedInstallerPutsTheSameTreeOverAnEarlierInstallation) {
  ASSERT_NE(CompressedRecord(FileBytes(BinFolder() + "installer_compressed.exe")), std::string::npos);
  InstallFolder folder;
  for (const char* directory : {"", "\\Html"}) CreateDirectoryW(Wide(folder.Product() + directory).c_str(), nullptr);
  for (const char* file : {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html", "\\user.dat"})
    ASSERT_TRUE(PutFile(folder.Product() + file, std::string(3000, 'e')));

  Installer installer("installer_compressed.exe");
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, folder.Path()));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  installer.WaitIdle();
  EXPECT_EQ(installer.Text(编辑框3), SuccessLog());
  EXPECT_TRUE(installer.Enabled(按钮7));
  std::map<std::string, std::string> expected = InstalledTree();
  expected["鹭汀浏览器\\user.dat"] = std::string(3000, 'e');
  EXPECT_EQ(Listing(Tree(folder.Path())), Listing(expected));

  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
}

// An installer ended while it writes a file leaves that file's temporary beside it. The
// next installation removes such leftovers from the folders it writes files to, and
// nothing else.
TEST(Install, RemovesTheTemporariesThatAnEndedOneLeftAndNothingElse) {
  InstallFolder folder;
  for (const char* directory : {"", "\\Html", "\\plugin"}) CreateDirectoryW(Wide(folder.Product() + directory).c_str(), nullptr);
  for (const char* leftover : {"\\~in1a2b.tmp", "\\Html\\~in0c3d.tmp"})
    ASSERT_TRUE(PutFile(folder.Product() + leftover, "part"));
  std::map<std::string, std::string> expected = InstalledTree();
  for (const char* kept : {"\\~in0001.tmp", "\\鹭汀浏览器\\~in01.tmp", "\\鹭汀浏览器\\plugin\\~in0002.tmp"}) {
    ASSERT_TRUE(PutFile(folder.Path() + kept, "kept"));
    expected[std::string(kept + 1)] = "kept";
  }

  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, folder.Path()));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  installer.WaitIdle();
  EXPECT_EQ(installer.Text(编辑框3), SuccessLog());
  EXPECT_EQ(Listing(Tree(folder.Path())), Listing(expected));
  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
}

TEST(Install, AClosePressedDuringTheInstallationWaitsForItsEnd) {
  InstallFolder folder;
  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(StartInstallation(installer, folder));
  installer.Key(VK_ESCAPE, false, false, false);  // during the first pause
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
  // The whole tree is there: the handler ran to its end before the close was taken.
  EXPECT_EQ(Listing(Tree(folder.Path())), Listing(InstalledTree()));
}

// The program folder is entered in UTF-16: a base typed as "." is the folder the
// installer was started from, whatever its name.
TEST(Install, StartedFromAFolderWithAKoreanNameItInstallsIntoThatFolder) {
  InstallFolder folder;
  const std::wstring programFolder = Wide(folder.Path()) + L"\\설치 프로그램";
  ASSERT_TRUE(CreateDirectoryW(programFolder.c_str(), nullptr));
  ASSERT_TRUE(
      CopyFileW(Wide(BinFolder() + "installer.exe").c_str(), (programFolder + L"\\installer.exe").c_str(), TRUE));

  // Started in another working folder, as from a shortcut that names one.
  Installer installer(programFolder + L"\\installer.exe", Wide(folder.Path()));
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, "."));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  installer.WaitIdle();
  EXPECT_EQ(installer.Text(编辑框3), SuccessLog());

  std::map<std::string, std::string> expected;
  const std::string inside = "설치 프로그램\\";
  expected[inside] = "";
  expected[inside + "installer.exe"] = FileBytes(BinFolder() + "installer.exe");
  for (const auto& [name, content] : InstalledTree()) expected[inside + name] = content;
  EXPECT_EQ(Listing(Tree(folder.Path())), Listing(expected));
  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
}

// Started from a drive's root, the installer enters the root itself, not the drive's
// current directory that the bare "Q:" would name: a base typed as "." is that root.
TEST(Install, StartedFromADrivesRootItInstallsIntoThatRoot) {
  InstallFolder root, working;
  MappedDrive drive(root.Path());
  ASSERT_FALSE(drive.Root().empty()) << "no drive could be mapped onto " << root.Path();
  const std::string program = drive.Root() + "installer.exe";
  ASSERT_TRUE(CopyFileW(Wide(BinFolder() + "installer.exe").c_str(), Wide(program).c_str(), TRUE));

  Installer installer(Wide(program), Wide(working.Path()));
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(ToDirectoryPage(installer, "."));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  installer.WaitIdle();
  EXPECT_EQ(installer.Text(编辑框3), SuccessLog());
  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);

  std::map<std::string, std::string> expected = InstalledTree();
  expected["installer.exe"] = FileBytes(BinFolder() + "installer.exe");
  EXPECT_EQ(Listing(Tree(root.Path())), Listing(expected));
  EXPECT_TRUE(Tree(working.Path()).empty()) << "nothing in the folder it was started in";
}

// Types `typed` over the box's text, real key by real key, each UTF-16 unit its own.
void TypeBase(Installer& installer, const std::wstring& typed) {
  ASSERT_TRUE(installer.ToDirectoryPage());
  ASSERT_TRUE(installer.ClickUntil(编辑框2, [&] { return installer.Focused() == 编辑框2; }));
  installer.Key(VK_END);
  installer.Key(VK_HOME, true);
  installer.Type(typed);
  ASSERT_TRUE(installer.TextInUtf16(编辑框2) == typed) << Utf8(installer.TextInUtf16(编辑框2));
}

// Each base is made under a folder of its own and typed as a person types it; the
// product tree is then found in the folder of that UTF-16 name, and nothing beside it.
TEST(Install, IntoABaseOfAnyNameTheTreeIsFoundUnderThatName) {
  const struct {
    const char* what;
    std::wstring name;    // the base folder, made beforehand
    std::wstring before;  // typed before and after its path
    std::wstring after;
  } cases[] = {
      {"German", L"J\u00F6rg \u00C4pfel Stra\u00DFe", L"", L""},
      {"Korean", L"\uD504\uB85C\uADF8\uB7A8", L"", L""},
      {"an emoji, a surrogate pair", L"Fotos \U0001F600", L"", L""},
      {"a combining accent", L"Cafe\u0301", L"", L""},
      {"blanks around the typed base", L"apps", L"  ", L" \u3000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InstallFolder folder;
    const std::wstring base = Wide(folder.Path()) + L"\\" + c.name;
    ASSERT_TRUE(CreateDirectoryW(base.c_str(), nullptr));
    Installer installer;
    ASSERT_TRUE(installer.Started());
    ASSERT_NO_FATAL_FAILURE(TypeBase(installer, c.before + base + c.after));
    ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
    installer.WaitIdle();

    EXPECT_EQ(installer.Text(编辑框3), SuccessLog());
    EXPECT_TRUE(installer.Enabled(按钮7));
    EXPECT_EQ(Listing(Tree(base)), Listing(InstalledTree()));
    // Listed back in UTF-16: the folder of that name, and nothing else beside it.
    std::map<std::string, std::string> beside;
    for (const auto& [name, content] : Tree(folder.Path()))
      if (name.find('\\') == std::string::npos || name.find('\\') == name.size() - 1) beside[name] = content;
    EXPECT_EQ(Listing(beside), Listing({{Utf8(c.name) + "\\", ""}}));
    installer.Key(VK_ESCAPE, false, false, false);
    EXPECT_EQ(installer.WaitForExit(15000), 0u);
  }
}

// A lone surrogate, which UTF-8 cannot hold, names no folder the program can use: the
// product directory fails with that reason on one line, the log shows the base as it was
// typed, and nothing is made anywhere, not even a folder with a replacement character.
TEST(Install, ABaseWithALoneSurrogateIsRefusedOnOneLineAndNothingIsMade) {
  InstallFolder folder;
  const std::wstring typed = Wide(folder.Path()) + L"\\a\xD800" L"b";
  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(TypeBase(installer, typed));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  installer.WaitIdle();

  // The log of any base that fails so, with the typed one, surrogate and all, in its place.
  std::wstring expected = Wide(ProductDirectoryFailedLog("<base>", kUnusableCharacter));
  expected.replace(expected.find(L"<base>"), 6, typed);
  EXPECT_TRUE(installer.TextInUtf16(编辑框3) == expected) << installer.Text(编辑框3);
  EXPECT_FALSE(installer.Enabled(按钮7));
  EXPECT_EQ(Listing(Tree(folder.Path())), "");
  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
}

// The system's words for the error, in its language, as FormatMessageW gives them, less
// the line end it adds.
std::wstring SystemReason(DWORD error) {
  wchar_t* message = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring reason(message == nullptr ? L"" : message, length);
  LocalFree(message);
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '))
    reason.pop_back();
  return reason;
}

// Whatever language the system speaks (this test runs under a Korean locale too), the
// reason of a failure reaches the log whole: the system's own words, with no question
// mark that they did not have.
TEST(Install, AFailureShowsTheSystemsReasonWhole) {
  InstallFolder folder;
  const std::wstring missing = Wide(folder.Path()) + L"\\없는 폴더";  // never made
  Installer installer;
  ASSERT_TRUE(installer.Started());
  ASSERT_NO_FATAL_FAILURE(TypeBase(installer, missing));
  ASSERT_NO_FATAL_FAILURE(ClickInstall(installer));
  installer.WaitIdle();

  const std::wstring reason = SystemReason(ERROR_PATH_NOT_FOUND);
  ASSERT_FALSE(reason.empty());
  const std::wstring log = installer.TextInUtf16(编辑框3);
  EXPECT_TRUE(log == Wide(ProductDirectoryFailedLog(Utf8(missing), Utf8(reason))))
      << Utf8(log) << "\nthe system's reason: " << Utf8(reason);
  EXPECT_EQ(std::count(log.begin(), log.end(), L'?'), std::count(reason.begin(), reason.end(), L'?')) << Utf8(log);
  EXPECT_FALSE(installer.Enabled(按钮7));
  EXPECT_EQ(Listing(Tree(folder.Path())), "");
  installer.Key(VK_ESCAPE, false, false, false);
  EXPECT_EQ(installer.WaitForExit(15000), 0u);
}

}  // namespace
