/*
 * Checks the access list chosen for a created directory, elevated and not, and the two masks it
 * grants. The rights are spelled out here bit by bit, so the masks are held against separate
 * numbers and not against themselves. Rights folds the entries into one mask per group, which
 * makes their order irrelevant to the comparison.
 */
#include "install/directory_access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

// The system's own numbers for the rights on a file or directory.
constexpr std::uint32_t kReadData = 0x1, kWriteData = 0x2, kAppendData = 0x4, kReadEa = 0x8, kWriteEa = 0x10,
                        kExecute = 0x20, kDeleteChild = 0x40, kReadAttributes = 0x80, kWriteAttributes = 0x100,
                        kDelete = 0x10000, kReadControl = 0x20000, kWriteDac = 0x40000, kWriteOwner = 0x80000,
                        kSynchronize = 0x100000;
// The rights that change contents, attributes, permissions or owner, or that delete: together
// 0xD0156.
constexpr std::uint32_t kEveryWrite =
    kWriteData | kAppendData | kWriteEa | kDeleteChild | kWriteAttributes | kDelete | kWriteDac | kWriteOwner;

std::map<WellKnownGroup, std::uint32_t> Rights(const DirectoryAccess& access) {
  std::map<WellKnownGroup, std::uint32_t> rights;
  // Entries for the same group are merged with OR, so a repeated group shows only in the count,
  // which the elevated test checks separately.
  for (std::size_t i = 0; i < access.count; ++i) rights[access.entries[i].group] |= access.entries[i].rights;
  return rights;
}

TEST(DirectoryAccess, ElevatedTheSystemAndAdministratorsControlAllAndUsersReadAndRun) {
  const DirectoryAccess access = CreatedDirectoryAccess(true);
  const std::map<WellKnownGroup, std::uint32_t> expected = {
      {WellKnownGroup::LocalSystem, kFullControl},
      {WellKnownGroup::Administrators, kFullControl},
      {WellKnownGroup::Users, kReadAndExecute},
  };
  EXPECT_EQ(access.count, 3u);
  EXPECT_EQ(Rights(access), expected);
  EXPECT_TRUE(access.protectedFromParent);
  EXPECT_TRUE(access.inheritedByContents);
}

TEST(DirectoryAccess, FullControlIsEveryRightAndReadAndExecuteWritesNothing) {
  // Together with the read rights, 0x1200A9, this makes 0x1F01FF.
  EXPECT_EQ(kFullControl, kEveryWrite | kReadData | kReadEa | kExecute | kReadAttributes | kReadControl | kSynchronize);
  EXPECT_EQ(kReadAndExecute, kReadData | kReadEa | kExecute | kReadAttributes | kReadControl | kSynchronize);
  EXPECT_EQ(kReadAndExecute & kEveryWrite, 0u);
}

TEST(DirectoryAccess, NotElevatedTheProcessesDefaultStays) {
  const DirectoryAccess access = CreatedDirectoryAccess(false);
  // With no entries there is nothing to apply, and the parent's rights are not shut out.
  EXPECT_EQ(access.count, 0u);
  EXPECT_FALSE(access.protectedFromParent);
}

}  // namespace
