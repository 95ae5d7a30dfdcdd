// The look at an existing directory on the real system, under Wine: what it can show of
// a link and of an owner. A symbolic link to a directory reads as a reparse point by its
// path (it opens as its target); every file of the Unix user Wine runs as reads back as
// owned by the Wine user, the account the tests and the installer run as, and a file of
// another Unix user as owned by Anonymous Logon. The links and the other user's folder
// are made from the Linux side.
#include "install/file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "install/directory_access_win32.h"
#include "support/child_process_win32.h"
#include "support/file_tree_win32.h"
#include "support/folders_win32.h"
#include "support/scoped_bindings.h"
#include "support/wide_win32.h"
#include "support/temp_folder_win32.h"

namespace {
using namespace support;

class ExistingDirectoryOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProcessIsElevated()) GTEST_SKIP() << "not elevated: every existing directory is used";
    ASSERT_FALSE(unix.empty());
  }
  // The links go from the Linux side, before the folder goes with what they point to.
  void TearDown() override {
    if (!unix.empty()) RunUnixCommand("rm -f '" + unix + "/link' '" + unix + "/dangling'");
  }

  TempFolder temp{"existing", WinePath("/tmp/")};
  const std::string unix = UnixPath(temp.Path());
  BoundFileSystem bound{SystemFileSystem()};
};

TEST_F(ExistingDirectoryOnDisk, ALinkOrAnotherUsersDirectoryIsRefusedAndAnyOtherPathPasses) {
  ASSERT_TRUE(CreateDirectoryW(Wide(temp / "own").c_str(), nullptr));
  ASSERT_TRUE(PutFile(temp / "file", "x"));
  RunUnixCommand("cd '" + unix + "' && mkdir target && ln -s target link && ln -s gone dangling");
  ASSERT_TRUE(Exists(temp / "target"));
  // Only root can give a folder to another Unix user.
  RunUnixCommand("cd '" + unix + "' && [ $(id -u) = 0 ] && mkdir others && chown nobody others");
  struct {
    const char* name;
    FileError check;
  } const cases[] = {
      {"own", kFileDone},
      {"missing", kFileDone},
      {"file", kFileDone},  // no directory: its making says why
      {"dangling", kFileDone},
      {"link", kDirectoryIsLink},
      {"others", kDirectoryOfAnotherOwner},
  };
  for (const auto& c : cases) {
    if (std::string(c.name) == "others" && !Exists(temp / "others")) {
      std::printf("not root: no folder of another user's to look at\n");
      continue;
    }
    EXPECT_EQ(CheckExistingDirectory((temp / c.name).c_str()), c.check) << c.name;
  }
  // Made, an existing directory is looked at again, with the same answer.
  EXPECT_EQ(CreateOneDirectory((temp / "own").c_str()), kFileDone);
  EXPECT_EQ(CreateOneDirectory((temp / "link").c_str()), kDirectoryIsLink);
  EXPECT_TRUE(Tree(temp / "target").empty());
  if (Exists(temp / "others")) {
    EXPECT_EQ(CreateOneDirectory((temp / "others").c_str()), kDirectoryOfAnotherOwner);
  }
}

}  // namespace
