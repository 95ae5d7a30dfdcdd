// The clean-up of leftover temporaries beside links named like them. The links are made
// from the Linux side before these tests (tests/build/leftover_links.sh, which ctest
// runs first and which checks them again afterwards): Wine shows a symbolic link to a
// file as a plain file, and deleting it deletes the file it points to.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "install/file_system.h"
#include "win32/bin_folder.h"
#include "win32/install_tree.h"

namespace {
using namespace install_tree;

// build/win32/leftover_links, beside bin.
std::string LinksFolder() {
  std::string bin = BinFolder();
  return bin.substr(0, bin.find_last_of('\\', bin.size() - 2) + 1) + "leftover_links";
}

TEST(LeftoverLinks, ReplacingBesideThemRemovesThePlainLeftoverAndLeavesEachLinkAndWhatItPointsTo) {
  const std::string folder = LinksFolder();
  ASSERT_TRUE(Exists(folder + "\\target.txt")) << "made by the ctest LeftoverLinks.make";
  ASSERT_TRUE(PutFile(folder + "\\~in0001.tmp", "left"));
  BindFileSystem(&SystemFileSystem());
  const unsigned char settings[] = "new";
  EXPECT_EQ(WriteWholeFile((folder + "\\nelo.ini").c_str(), ByteSequence{settings, 3}), kFileDone);
  BindFileSystem(nullptr);

  EXPECT_FALSE(Exists(folder + "\\~in0001.tmp"));
  EXPECT_EQ(ReadFile(folder + "\\nelo.ini"), "new");
  EXPECT_EQ(ReadFile(folder + "\\target.txt"), "target");
  EXPECT_EQ(ReadFile(folder + "\\~in1234.tmp"), "target");
  EXPECT_EQ(ReadFile(folder + "\\elsewhere\\~in5678.tmp"), "elsewhere");
  EXPECT_EQ(ReadFile(folder + "\\~in5678.tmp"), "elsewhere");
  EXPECT_TRUE(Exists(folder + "\\~in9abc.tmp"));
  DeleteFileA((folder + "\\nelo.ini").c_str());
}

}  // namespace
