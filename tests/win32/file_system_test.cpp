// The file-system operations and the installation on real files, in a fresh folder
// under the temporary directory for each test.
#include "install/file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "install/installation.h"
#include "install/payloads.h"
#include "support/bytes.h"
#include "support/child_process_win32.h"
#include "support/expected_installation.h"
#include "support/file_tree_win32.h"
#include "support/folders_win32.h"
#include "support/mapped_drive_win32.h"
#include "support/scoped_bindings.h"
#include "support/temp_folder_win32.h"
#include "support/wide_win32.h"
#include "ui/model.h"

namespace {
using namespace support;

// The temporary that owns the text lives until the returned string is built, so the pointer is
// still valid while it is copied.
std::string Reason(FileError error) { return FileErrorReason(error).get(); }

// The process's current directory, set for one scope.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& path) : before_(MAX_PATH, L'\0') {
    before_.resize(GetCurrentDirectoryW(MAX_PATH, before_.data()));
    SetCurrentDirectoryW(Wide(path).c_str());
  }
  ~CurrentDirectory() { SetCurrentDirectoryW(before_.c_str()); }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::wstring before_;
};

// A fresh folder for one test, with the real file system and the in-memory window bound.
class OnDisk : public ::testing::Test {
 protected:

  void Install(const std::string& into) {
    SetCurrentPage(InstallerWindow, 选择夹1, kDirectoryPage);
    window.Type(编辑框2, into);
    window.Click(按钮6);
  }

  // An earlier installation, every file holding `content`, and two files of the user's.
  void EarlierInstallation(const std::string& content) {
    for (const char* directory : {"", "\\Html", "\\plugin", "\\plugin\\plugin1"})
      CreateDirectoryW(Wide(product + directory).c_str(), nullptr);
    for (const char* file : {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html", "\\user.dat", "\\Html\\old.css"})
      ASSERT_TRUE(PutFile(product + file, content));
  }

  std::map<std::string, std::string> ExpectedTree() const { return InstalledTree(); }

  // The order of these members matters. base is read from temp and product from base, and on
  // destruction the bindings go before the window they refer to and before the folder is removed.
  TempFolder temp{"install_test"};
  const std::string base = temp.Path();
  const std::string product = base + kProduct;
  InMemoryWindow window;
  BoundFileSystem boundFileSystem{SystemFileSystem()};
  BoundWindow boundWindow{window};
};

TEST_F(OnDisk, MakesOneDirectoryLevelAndTakesAnExistingDirectoryAsMade) {
  ASSERT_TRUE(PutFile(base + "\\file", "x"));
  struct {
    const char* suffix;
    bool made;
  } const cases[] = {
      {"\\new", true},
      {"\\new", true},  // there already
      {"\\file", false},
      {"\\missing\\child", false},
      {"\\file\\child", false},
  };
  // The cases share one folder and depend on their order: the first makes "new", so the second
  // finds it there. "file" is a name already taken by a file, and the last two have no directory
  // as their parent.
  for (const auto& c : cases) {
    FileError error = CreateOneDirectory((base + c.suffix).c_str());
    EXPECT_EQ(error == kFileDone, c.made) << c.suffix << " gave " << error;
  }
  // A directory is listed with a trailing backslash and no content. The refused cases must leave
  // nothing behind.
  EXPECT_EQ(Listing(Tree(base)), Listing(std::map<std::string, std::string>{{"file", "x"}, {"new\\", ""}}));
}

TEST_F(OnDisk, WritesAFileWholeAndReplacesAnExistingOneWithoutLeftovers) {
  const std::string target = base + "\\target.bin";
  // With a long earlier content, bytes left over from it would show in the comparison when the new
  // content is shorter.
  const std::string longer(100000, 'o');
  ASSERT_TRUE(PutFile(target, longer));
  ASSERT_TRUE(PutFile(base + "\\other", "kept"));

  EXPECT_EQ(WriteWholeFile(target.c_str(), RecordBytes(HomePageSettings)), kFileDone);
  EXPECT_EQ(Listing(Tree(base)), Listing(std::map<std::string, std::string>{{"other", "kept"}, {"target.bin", Settings()}}));

  // A null pointer with length 0 is a valid content: the file must still be made, and be empty.
  EXPECT_EQ(WriteWholeFile((base + "\\empty").c_str(), ByteSequence{nullptr, 0}), kFileDone);
  EXPECT_TRUE(Exists(base + "\\empty"));
  EXPECT_EQ(FileBytes(base + "\\empty"), "");
}

TEST_F(OnDisk, ATargetThatCannotBeReplacedStaysAsItWas) {
  const std::string target = base + "\\quavel.exe";
  struct Case {
    const char* what;
    FileError expected;
    std::function<HANDLE()> hold;  // gives a handle to close after the write
  } const cases[] = {
      {"read-only", ERROR_ACCESS_DENIED,
       [&] {
         SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_READONLY);
         return INVALID_HANDLE_VALUE;
       }},
      {"held open without sharing", ERROR_SHARING_VIOLATION,
       [&] { return CreateFileW(Wide(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr); }},
      {"held open by a reader that shares everything", ERROR_SHARING_VIOLATION,
       [&] {
         return CreateFileW(Wide(target).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(PutFile(target, "earlier"));
    HANDLE held = c.hold();
    EXPECT_EQ(WriteWholeFile(target.c_str(), RecordBytes(MainProgramImage)), c.expected) << c.what;
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(Listing(Tree(base)), Listing(std::map<std::string, std::string>{{"quavel.exe", "earlier"}})) << c.what;
  }
}

// Hands out its pieces one by one, then gives `end`: done for a sound content, or the
// failure found after the last piece.
class Pieces final : public FileContent {
 public:
  Pieces(std::vector<std::string> pieces, FileError end) : pieces_(std::move(pieces)), end_(end) {}
  // Hands out a view of the next piece; pieces_ does not change after construction, so the view
  // stays valid. Once the pieces are used up, a call gives an empty piece and end_. The end thus
  // costs a call of its own: two pieces are asked for three times, and no pieces once.
  FileError Next(ByteSequence& piece) override {
    ++asked;
    if (next_ == pieces_.size()) {
      piece = {nullptr, 0};
      return end_;
    }
    const std::string& bytes = pieces_[next_++];
    piece = Sequence(bytes);
    return kFileDone;
  }
  std::size_t asked = 0;

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  FileError end_;
};

TEST_F(OnDisk, ReplacingRemovesOnlyTheTemporariesThatEndedReplacesLeftBesideTheTarget) {
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {"~in0000.tmp", true},
      {"~inbeef.tmp", true},
      {"~IN0001.TMP", false},  // not a name this program makes
      {"~in01.tmp", false},
      {"~inxyz1.tmp", false},
      {"a~in0002.tmp", false},
      {"~in0003.tmp.keep", false},
      {"~in0004.tmpx", false},
      {"sub\\~in0005.tmp", false},  // not beside the target
  };
  CreateDirectoryW(Wide(base + "\\sub").c_str(), nullptr);
  CreateDirectoryW(Wide(base + "\\~in0006.tmp").c_str(), nullptr);  // a directory of that name stays
  std::map<std::string, std::string> expected = {{"sub\\", ""}, {"~in0006.tmp\\", ""}};
  for (const auto& c : cases) {
    ASSERT_TRUE(PutFile(base + "\\" + c.name, "left"));
    if (!c.removed) expected[c.name] = "left";
  }
  // One being written by another installer right now: held open without sharing.
  const std::string writing = base + "\\~in0007.tmp";
  HANDLE held = CreateFileW(Wide(writing).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  expected["~in0007.tmp"] = "";

  EXPECT_EQ(WriteWholeFile((base + "\\target.bin").c_str(), RecordBytes(HomePageSettings)), kFileDone);
  expected["target.bin"] = Settings();
  CloseHandle(held);
  EXPECT_EQ(Listing(Tree(base)), Listing(expected));

  // A target that bears such a name is replaced, not removed; once closed, the other
  // installer's temporary counts as left over.
  const std::string likeATemporary = base + "\\~in0008.tmp";
  ASSERT_TRUE(PutFile(likeATemporary, "earlier"));
  EXPECT_EQ(WriteWholeFile(likeATemporary.c_str(), RecordBytes(HomePageSettings)), kFileDone);
  expected.erase("~in0007.tmp");
  expected["~in0008.tmp"] = Settings();
  EXPECT_EQ(Listing(Tree(base)), Listing(expected));

  // Named in other letters, the target is still that file and no leftover: a content
  // that then fails leaves it as it was.
  Pieces damaged{{"new"}, kPayloadDamaged};
  EXPECT_EQ(WriteWholeFile((base + "\\~IN0008.TMP").c_str(), damaged), kPayloadDamaged);
  EXPECT_EQ(Listing(Tree(base)), Listing(expected));
}

// In a drive's root too: there the folder's path is the root's, which ends in its
// separator, while the bare drive would name the drive's current directory, here a
// folder below the root.
TEST_F(OnDisk, ReplacingInADrivesRootRemovesTheLeftoversThere) {
  TempFolder folder{"root", WinePath("/tmp/")};
  MappedDrive drive{folder.Path()};
  ASSERT_FALSE(drive.Root().empty()) << "no drive could be mapped onto " << folder.Path();
  ASSERT_TRUE(CreateDirectoryW(Wide(drive.Root() + "below").c_str(), nullptr));
  ASSERT_TRUE(PutFile(drive.Root() + "~in0001.tmp", "left"));
  {
    CurrentDirectory below{drive.Root() + "below"};
    wchar_t bare[MAX_PATH];
    ASSERT_NE(GetFullPathNameW(Wide(drive.Root().substr(0, 2)).c_str(), MAX_PATH, bare, nullptr), 0u);
    ASSERT_EQ(Utf8(bare), drive.Root() + "below\\");
    EXPECT_EQ(WriteWholeFile((drive.Root() + "nelo.ini").c_str(), Sequence("new")), kFileDone);
  }
  EXPECT_EQ(Listing(Tree(folder.Path())),
            Listing(std::map<std::string, std::string>{{"below\\", ""}, {"nelo.ini", "new"}}));
}

TEST_F(OnDisk, AContentInPiecesReplacesTheTargetWholeOrLeavesItAsItWas) {
  const std::string target = base + "\\quavel.exe";
  const std::string large(300000, 'l');
  struct {
    const char* what;
    std::vector<std::string> pieces;
    FileError end;
    bool readOnly;
    std::string after;
    std::size_t asked;
  } const cases[] = {
      {"three pieces", {"first ", large, "third"}, kFileDone, false, "first " + large + "third", 4},
      {"damage found after two pieces", {"first ", large}, kPayloadDamaged, false, "earlier", 3},
      {"no memory for the first piece", {}, kNotEnoughMemory, false, "earlier", 1},
      {"a read-only target", {"first "}, kFileDone, true, "earlier", 0},
  };
  for (const auto& c : cases) {
    SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(PutFile(target, "earlier"));
    if (c.readOnly) SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_READONLY);
    Pieces content{c.pieces, c.end};
    EXPECT_EQ(WriteWholeFile(target.c_str(), content), c.readOnly ? FileError{ERROR_ACCESS_DENIED} : c.end) << c.what;
    EXPECT_EQ(content.asked, c.asked) << c.what;
    // Nothing beside the target: no temporary is left.
    EXPECT_EQ(Listing(Tree(base)), Listing(std::map<std::string, std::string>{{"quavel.exe", c.after}})) << c.what;
  }
}

TEST_F(OnDisk, WritingIntoAMissingDirectoryOrOverADirectoryFails) {
  EXPECT_EQ(WriteWholeFile((base + "\\missing\\file").c_str(), RecordBytes(HomePageSettings)),
            static_cast<FileError>(ERROR_PATH_NOT_FOUND));
  CreateDirectoryW(Wide(base + "\\directory").c_str(), nullptr);
  Pieces content{{"first "}, kFileDone};
  EXPECT_EQ(WriteWholeFile((base + "\\directory").c_str(), content), static_cast<FileError>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(content.asked, 0u) << "refused before any piece";
  EXPECT_EQ(Listing(Tree(base)), Listing(std::map<std::string, std::string>{{"directory\\", ""}}));
}

TEST_F(OnDisk, TheReasonIsTheSystemsOneLineOrAbsent) {
  for (FileError error : {ERROR_ACCESS_DENIED, ERROR_PATH_NOT_FOUND, ERROR_DISK_FULL, ERROR_SHARING_VIOLATION}) {
    std::string reason = Reason(error);
    EXPECT_FALSE(reason.empty()) << error;
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
    // Searching backwards from position 0 tests just the start of the text. A reason that starts
    // with this word is the fallback made from the number, so the system gave no message.
    EXPECT_EQ(reason.rfind("错误 ", 0), std::string::npos) << "the system had no words for " << error;
  }
  // For a number the system does not know, the description is null and the reason falls back to
  // the number in decimal: 0x2000FFFF is 536870912 + 65535 = 536936447.
  OwnedText unknown{SystemFileSystem().DescribeError(0x2000FFFF)};
  EXPECT_EQ(unknown.get(), nullptr);
  EXPECT_EQ(Reason(0x2000FFFF), "错误 536936447");
}

TEST_F(OnDisk, InstallationPutsExactlyTheProductTreeUnderTheBase) {
  Install(base);
  EXPECT_EQ(window.Content(编辑框3), SuccessLog());
  EXPECT_EQ(Listing(Tree(base)), Listing(ExpectedTree()));
  // Success shows in the window as this button enabled and the bar not failed; the read-only case
  // below expects the reverse of both.
  EXPECT_FALSE(window.Disabled(按钮7));
  EXPECT_FALSE(window.BarFailed(进度条1));
}

// Paths past the system's limit of 260: each goes in the "\\?\" form (the form itself is
// pinned by WidePath's test; Wine, which has no such limit, takes either). Every file
// and its temporary lie deeper than 300 units.
TEST_F(OnDisk, InstallationIntoABaseWhosePathsPassTheLimitWritesItWhole) {
  std::string longBase = base;
  for (int level = 0; longBase.size() < 300; ++level) {
    longBase += "\\" + std::string(60, static_cast<char>('a' + level)) + "鹭";
    ASSERT_TRUE(CreateDirectoryW(Wide(longBase).c_str(), nullptr)) << longBase.size();
  }
  Install(longBase);
  EXPECT_EQ(window.Content(编辑框3), SuccessLog());
  EXPECT_EQ(Listing(Tree(longBase)), Listing(ExpectedTree()));
}

// As the window reads a box that holds a lone surrogate: no call reaches the disk and
// nothing is made, under the base or anywhere.
TEST_F(OnDisk, InstallationIntoABaseWithALoneSurrogateMakesNothing) {
  const std::string typed = base + "\\a\xED\xA0\x80" "b";
  Install(typed);
  EXPECT_EQ(window.Content(编辑框3), ProductDirectoryFailedLog(typed, kUnusableCharacter));
  EXPECT_EQ(Listing(Tree(base)), "");
  EXPECT_EQ(CreateOneDirectory((base + "\\\xED\xBF\xBF").c_str()), kUnrepresentableName);
  EXPECT_EQ(WriteWholeFile((base + "\\x\xED\xA0\x80").c_str(), RecordBytes(HomePageSettings)), kUnrepresentableName);
  EXPECT_EQ(Listing(Tree(base)), "");
}

TEST_F(OnDisk, InstallationOverAnEarlierOneReplacesTheThreeFilesAndKeepsTheRest) {
  EarlierInstallation("earlier");
  Install(base);
  EXPECT_EQ(window.Content(编辑框3), SuccessLog());
  std::map<std::string, std::string> expected = ExpectedTree();
  // The three installed files are expected with their new bytes, and the two the installer does
  // not know with their earlier ones.
  expected["鹭汀浏览器\\user.dat"] = "earlier";
  expected["鹭汀浏览器\\Html\\old.css"] = "earlier";
  EXPECT_EQ(Listing(Tree(base)), Listing(expected));
}

TEST_F(OnDisk, InstallationLeavesAReadOnlyMainProgramAndWritesTheRest) {
  CreateDirectoryW(Wide(product).c_str(), nullptr);
  ASSERT_TRUE(PutFile(product + "\\quavel.exe", "earlier"));
  SetFileAttributesW(Wide(product + "\\quavel.exe").c_str(), FILE_ATTRIBUTE_READONLY);
  Install(base);

  EXPECT_EQ(window.Content(编辑框3),
            "\r\n正在写出主程序" + FailureLine(kCannotWriteFile, product + "\\quavel.exe", Reason(ERROR_ACCESS_DENIED)) +
                "\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败");
  std::map<std::string, std::string> expected = ExpectedTree();
  expected["鹭汀浏览器\\quavel.exe"] = "earlier";
  EXPECT_EQ(Listing(Tree(base)), Listing(expected));
  EXPECT_TRUE(window.Disabled(按钮7));
  EXPECT_TRUE(window.BarFailed(进度条1));
}

TEST_F(OnDisk, InstallationLeavesAMainProgramThatIsRunningOrHeldOpen) {
  CreateDirectoryW(Wide(product).c_str(), nullptr);
  const std::string target = product + "\\quavel.exe";
  // A program other than the one to be written, so that "as it was" shows in the bytes.
  const std::string other = FileBytes(BinFolder() + "bare_window.exe");
  ASSERT_NE(other, MainProgram());
  ASSERT_TRUE(PutFile(target, other));
  {
    // Started from the product directory as quavel.exe, a program holds its own image.
    ChildProcess running{target};
    running.WaitUntilIdle(20000);
    ASSERT_TRUE(running.Started());
    Install(base);
  }
  EXPECT_TRUE(FileBytes(target) == other);
  EXPECT_EQ(window.Content(编辑框3),
            "\r\n正在写出主程序" + FailureLine(kCannotWriteFile, target, Reason(ERROR_SHARING_VIOLATION)) +
                "\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败");
  std::map<std::string, std::string> expected = ExpectedTree();
  expected["鹭汀浏览器\\quavel.exe"] = other;
  EXPECT_EQ(Listing(Tree(base)), Listing(expected));
}

// A tmpfs of `size` mounted on a folder of the machine for as long as it lives; where it
// cannot be mounted, the folder is gone too.
class Tmpfs {
 public:
  explicit Tmpfs(const char* size) : folder_("/tmp/install_test_drive_" + std::to_string(GetCurrentProcessId())) {
    RunUnixCommand("mkdir -p " + folder_ + " && { mount -t tmpfs -o size=" + size + " tmpfs " + folder_ +
                   " || rmdir " + folder_ + "; }");
  }
  ~Tmpfs() { RunUnixCommand("umount " + folder_ + " && rmdir " + folder_); }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;
  std::string WineFolder() const { return WinePath(folder_); }

 private:
  std::string folder_;
};

// That tmpfs as the root of a Wine drive; the drive goes first.
class SmallDrive {
 public:
  explicit SmallDrive(const char* size) : tmpfs_(size), drive_(tmpfs_.WineFolder()) {}
  const std::string& Root() const { return drive_.Root(); }  // empty when no drive could be made

 private:
  Tmpfs tmpfs_;
  MappedDrive drive_;
};

TEST_F(OnDisk, InstallationOnAFullDiskLeavesTheEarlierMainProgramByteForByte) {
  SmallDrive drive{"512k"};
  if (drive.Root().empty()) GTEST_SKIP() << "no tmpfs could be mounted as a drive here";
  const std::string folder = drive.Root() + "base";
  const std::string target = folder + "\\鹭汀浏览器\\quavel.exe";
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  CreateDirectoryW(Wide(folder + "\\鹭汀浏览器").c_str(), nullptr);
  std::string earlier(5000, '\0');
  for (std::size_t i = 0; i < earlier.size(); ++i) earlier[i] = static_cast<char>(i * 7 + 3);
  ASSERT_TRUE(PutFile(target, earlier));

  // Fill the drive, then give back less than the main program needs but room for the
  // small files.
  const std::string filler = drive.Root() + "filler";
  HANDLE file = CreateFileW(Wide(filler).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::string block(4096, 'f');
  DWORD written = 0, total = 0;
  while (WriteFile(file, block.data(), 4096, &written, nullptr) && written == 4096) total += written;
  CloseHandle(file);
  ASSERT_GT(RecordBytes(MainProgramImage).length, 3u * 4096) << "the main program must not fit in what is freed";
  ASSERT_GT(total, 3u * 4096);
  file = CreateFileW(Wide(filler).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFilePointer(file, static_cast<LONG>(total - 3 * 4096), nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);

  Install(folder);
  EXPECT_TRUE(FileBytes(target) == earlier);
  const std::string log = window.Content(编辑框3);
  EXPECT_EQ(log.rfind("\r\n正在写出主程序\r\n无法写出文件 " + target + "：", 0), 0u) << log;
  EXPECT_TRUE(window.Disabled(按钮7));
  std::map<std::string, std::string> expected = ExpectedTree();
  expected["鹭汀浏览器\\quavel.exe"] = earlier;
  EXPECT_EQ(Listing(Tree(folder)), Listing(expected)) << log;

  // One failed replace on its own, the last write in its folder: nothing of it is left,
  // its temporary neither.
  EXPECT_EQ(WriteWholeFile(target.c_str(), RecordBytes(MainProgramImage)), static_cast<FileError>(ERROR_DISK_FULL));
  EXPECT_EQ(Listing(Tree(folder)), Listing(expected));
}

}  // namespace
