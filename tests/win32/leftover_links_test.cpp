// The clean-up of leftover temporaries beside links named like them. The links are made
// from the Linux side before these tests (tests/build/leftover_links.sh, which ctest
// runs first and which checks them again afterwards): Wine shows a symbolic link to a
// file as a plain file, and deleting it deletes the file it points to.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "install/file_system.h"
#include "support/bytes.h"
#include "support/file_tree_win32.h"
#include "support/folders_win32.h"
#include "support/scoped_bindings.h"
#include "support/wide_win32.h"

namespace {
using namespace support;

// build/win32/leftover_links, beside bin.
std::string LinksFolder() {
  std::string bin = BinFolder();
  return bin.substr(0, bin.find_last_of('\\', bin.size() - 2) + 1) + "leftover_links";
}

TEST(LeftoverLinks, ReplacingBesideThemRemovesThePlainLeftoverAndLeavesEachLinkAndWhatItPointsTo) {
  const std::string folder = LinksFolder();
  ASSERT_TRUE(Exists(folder + "\\target.txt")) << "made by the ctest LeftoverLinks.make";
  ASSERT_TRUE(PutFile(folder + "\\~in0001.tmp", "left"));
  {
    BoundFileSystem bound{SystemFileSystem()};
    EXPECT_EQ(WriteWholeFile((folder + "\\nelo.ini").c_str(), Sequence("new")), kFileDone);
    EXPECT_EQ(WriteWholeFile((folder + "\\case\\nelo.ini").c_str(), Sequence("new")), kFileDone);
  }

  EXPECT_FALSE(Exists(folder + "\\~in0001.tmp"));
  EXPECT_EQ(FileBytes(folder + "\\nelo.ini"), "new");
  EXPECT_EQ(FileBytes(folder + "\\target.txt"), "target");
  EXPECT_EQ(FileBytes(folder + "\\~in1234.tmp"), "target");
  EXPECT_EQ(FileBytes(folder + "\\elsewhere\\~in5678.tmp"), "elsewhere");
  EXPECT_EQ(FileBytes(folder + "\\~in5678.tmp"), "elsewhere");
  EXPECT_TRUE(Exists(folder + "\\~in9abc.tmp"));
  // On this case-sensitive folder a name in other letters is another file, and so is a
  // name in a folder whose name differs in case alone.
  EXPECT_EQ(FileBytes(folder + "\\~IN2345.TMP"), "upper");
  EXPECT_EQ(FileBytes(folder + "\\~in2345.tmp"), "upper");
  EXPECT_EQ(FileBytes(folder + "\\CASE\\~in6789.tmp"), "other");
  EXPECT_EQ(FileBytes(folder + "\\case\\~in6789.tmp"), "other");
  // Nor is a file whose path begins as the folder's but goes on in the same name.
  EXPECT_EQ(FileBytes(folder + "\\case_~in4321.tmp"), "beside");
  EXPECT_EQ(FileBytes(folder + "\\case\\~in4321.tmp"), "beside");
  DeleteFileW(Wide(folder + "\\nelo.ini").c_str());
  DeleteFileW(Wide(folder + "\\case\\nelo.ini").c_str());
}

}  // namespace
