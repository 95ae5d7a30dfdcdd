#include "install/existing_directory.h"

#include <gtest/gtest.h>

namespace {

constexpr char kInstallingUser[] = "S-1-5-21-1004336348-1177238915-682003330-1001";

// Whether an elevated installation uses a directory that is there before it, by what
// the system shows of it.
TEST(ExistingDirectory, OnlyAPlainDirectoryOfTheSystemTheAdministratorsOrTheInstallingUserIsUsed) {
  struct {
    const char* what;
    bool reparsePoint;
    const char* owner;
    const char* installingUser;
    FileError verdict;
  } const cases[] = {
      {"SYSTEM's", false, "S-1-5-18", kInstallingUser, kFileDone},
      {"the Administrators'", false, "S-1-5-32-544", kInstallingUser, kFileDone},
      {"TrustedInstaller's", false, "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", kInstallingUser,
       kFileDone},
      {"the installing user's", false, kInstallingUser, kInstallingUser, kFileDone},
      {"another user's", false, "S-1-5-21-1004336348-1177238915-682003330-1002", kInstallingUser,
       kDirectoryOfAnotherOwner},
      {"the Users'", false, "S-1-5-32-545", kInstallingUser, kDirectoryOfAnotherOwner},
      {"Everyone's", false, "S-1-1-0", kInstallingUser, kDirectoryOfAnotherOwner},
      {"Wine's owner of another Unix user's, Anonymous Logon", false, "S-1-5-7", kInstallingUser,
       kDirectoryOfAnotherOwner},
      {"the Administrators' with a longer identifier", false, "S-1-5-32-5440", kInstallingUser,
       kDirectoryOfAnotherOwner},
      {"a prefix of the installing user", false, "S-1-5-21-1004336348-1177238915-682003330-100", kInstallingUser,
       kDirectoryOfAnotherOwner},
      {"without an owner", false, "", kInstallingUser, kDirectoryOfAnotherOwner},
      {"an empty owner when the installing user is unknown", false, "", "", kDirectoryOfAnotherOwner},
      {"an absent owner and installing user", false, nullptr, nullptr, kDirectoryOfAnotherOwner},
      {"a link that SYSTEM owns", true, "S-1-5-18", kInstallingUser, kDirectoryIsLink},
      {"a link that the Administrators own", true, "S-1-5-32-544", kInstallingUser, kDirectoryIsLink},
      {"a link of the installing user's", true, kInstallingUser, kInstallingUser, kDirectoryIsLink},
      {"a link of another user's", true, "S-1-5-21-1-2-3-1002", kInstallingUser, kDirectoryIsLink},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExistingDirectoryVerdict({c.reparsePoint, c.owner}, c.installingUser), c.verdict) << c.what;
  }
}

}  // namespace
