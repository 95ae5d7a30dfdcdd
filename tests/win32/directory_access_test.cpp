// The access list that the directories of an elevated installation get, as the system
// builds it and as it reads it back from the disk.
#include "install/directory_access.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/directory_access_win32.h"
#include "install/file_system.h"
#include "support/bytes.h"
#include "support/scoped_bindings.h"
#include "support/temp_folder_win32.h"
#include "support/wide_win32.h"

namespace {
using namespace support;

const char kSystem[] = "S-1-5-18", kAdministrators[] = "S-1-5-32-544", kUsers[] = "S-1-5-32-545",
           kEveryone[] = "S-1-1-0";
constexpr DWORD kInherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
constexpr DWORD kEveryWrite = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD |
                              FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC | WRITE_OWNER;

std::string SidText(PSID sid);

// The user the process runs as, whom Wine reads back as a directory's owner.
std::string ProcessUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "";
  union {
    TOKEN_USER user;
    unsigned char room[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  } info = {};
  DWORD length = 0;
  std::string user = GetTokenInformation(token, TokenUser, &info, sizeof info, &length) ? SidText(info.user.User.Sid) : "";
  CloseHandle(token);
  return user;
}

struct Entry {
  std::string who;  // the SID as text
  DWORD rights;
  DWORD flags;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "{" << e.who << " 0x" << std::hex << e.rights << " flags 0x" << e.flags << std::dec << "}";
}

std::string SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return "<no SID>";
  std::string result = Utf8(text);
  LocalFree(text);
  return result;
}

// The allowing entries of a DACL, in order; a denying one shows as "denied".
std::vector<Entry> Entries(PACL acl) {
  std::vector<Entry> entries;
  for (DWORD i = 0; acl != nullptr && i < acl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(acl, i, &ace)) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    const bool allows = allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE;
    entries.push_back({allows ? SidText(&allowed->SidStart) : "denied", allowed->Mask, allowed->Header.AceFlags});
  }
  return entries;
}

// A directory's access list as the system reads it back from the disk.
struct ReadBack {
  explicit ReadBack(const std::string& path) {
    PACL acl = nullptr;
    found = GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                                  nullptr, &descriptor) == ERROR_SUCCESS;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    protectedList = found && GetSecurityDescriptorControl(descriptor, &control, &revision) &&
                    (control & SE_DACL_PROTECTED) != 0;
    entries = Entries(acl);
    wchar_t* text = nullptr;
    if (found && ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                      DACL_SECURITY_INFORMATION, &text, nullptr)) {
      sddl = Utf8(text);
      LocalFree(text);
    }
  }
  ~ReadBack() { LocalFree(descriptor); }
  ReadBack(const ReadBack&) = delete;
  ReadBack& operator=(const ReadBack&) = delete;

  PSECURITY_DESCRIPTOR descriptor = nullptr;
  bool found = false;
  bool protectedList = false;
  std::vector<Entry> entries;
  std::string sddl;
};

const std::vector<Entry> kExpected = {
    {kSystem, FILE_ALL_ACCESS, kInherited},
    {kAdministrators, FILE_ALL_ACCESS, kInherited},
    {kUsers, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, kInherited},
};

// A fresh folder under the temporary directory, with the real file system bound.
class MadeDirectory : public ::testing::Test {
 protected:
  TempFolder temp{"access_test"};
  const std::string base = temp.Path();
  BoundFileSystem boundFileSystem{SystemFileSystem()};
};

TEST(CreatedDirectoryAccess, TheRightsAreTheSystemsOwnNumbers) {
  EXPECT_EQ(kFullControl, static_cast<std::uint32_t>(FILE_ALL_ACCESS));
  EXPECT_EQ(kReadAndExecute, static_cast<std::uint32_t>(FILE_GENERIC_READ | FILE_GENERIC_EXECUTE));
}

// Wine runs its programs with an elevated administrator's token.
TEST(CreatedDirectoryAccess, ElevatedTheSecurityHoldsTheProtectedListThatContentsInherit) {
  SECURITY_ATTRIBUTES* security = CreatedDirectorySecurity();
  if (!ProcessIsElevated()) {
    EXPECT_EQ(security, nullptr);
    return;
  }
  ASSERT_NE(security, nullptr);
  EXPECT_EQ(security->nLength, sizeof *security);
  EXPECT_FALSE(security->bInheritHandle);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(security->lpSecurityDescriptor, &control, &revision));
  EXPECT_NE(control & SE_DACL_PROTECTED, 0);
  BOOL present = FALSE, defaulted = TRUE;
  PACL acl = nullptr;
  ASSERT_TRUE(GetSecurityDescriptorDacl(security->lpSecurityDescriptor, &present, &acl, &defaulted));
  EXPECT_TRUE(present);
  EXPECT_FALSE(defaulted);
  EXPECT_EQ(Entries(acl), kExpected);
}

// Wine keeps no access list on the disk: it maps what it can of one onto the Unix mode,
// and reads back full control for the system and the owner and, from the mode's bits
// for others, read and run for Everyone; a directory made elevated shows none for
// Everyone there. Windows keeps the list as given, and files made inside inherit it.
TEST_F(MadeDirectory, AnElevatedOneLetsNobodyButTheSystemAndTheAdministratorsChangeIt) {
  if (!ProcessIsElevated()) GTEST_SKIP() << "the process is not elevated";
  const std::string made = base + "\\made";
  ASSERT_EQ(CreateOneDirectory(made.c_str()), kFileDone);
  ReadBack list(made);
  ASSERT_TRUE(list.found);
  if (list.protectedList) {
    EXPECT_EQ(list.entries, kExpected) << list.sddl;
    ASSERT_EQ(WriteWholeFile((made + "\\file").c_str(), Sequence("x")),
              kFileDone);
    ReadBack file(made + "\\file");
    std::vector<Entry> inherited;
    for (const Entry& e : kExpected) inherited.push_back({e.who, e.rights, INHERITED_ACE});
    EXPECT_EQ(file.entries, inherited) << file.sddl;
    return;
  }
  for (const Entry& e : list.entries) {
    EXPECT_NE(e.who, kEveryone) << list.sddl;
    if (e.who != kSystem && e.who != kAdministrators && e.who != ProcessUser()) {
      EXPECT_EQ(e.rights & kEveryWrite, 0u) << list.sddl;
    }
  }
}

TEST_F(MadeDirectory, OneThatIsThereAlreadyKeepsItsOwnList) {
  const std::string existing = base + "\\existing";
  ASSERT_TRUE(CreateDirectoryW(Wide(existing).c_str(), nullptr));
  const std::string before = ReadBack(existing).sddl;
  ASSERT_EQ(CreateOneDirectory(existing.c_str()), kFileDone);
  EXPECT_EQ(ReadBack(existing).sddl, before);
}

}  // namespace
