#include "install/directory_access_win32.h"

#include "install/directory_access.h"
#include "ui/handles_win32.h"

bool ProcessIsElevated() {
  HANDLE token = nullptr;
  // A token that cannot be opened or queried counts as not elevated, so no access list is built.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  UniqueHandle owned(token);
  TOKEN_ELEVATION elevation = {};
  DWORD length = 0;
  return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &length) &&
         elevation.TokenIsElevated != 0;
}

namespace {

// By WellKnownGroup.
constexpr WELL_KNOWN_SID_TYPE kSidTypes[] = {WinLocalSystemSid, WinBuiltinAdministratorsSid, WinBuiltinUsersSid};

constexpr std::size_t kMostEntries = 3;

struct Security {
  SECURITY_ATTRIBUTES attributes;
  SECURITY_DESCRIPTOR descriptor;
  // Room for the largest case: 8 + 3 * (12 + 68) = 248 bytes, since a SID takes at most 68.
  alignas(DWORD) unsigned char list[sizeof(ACL) + kMostEntries * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE)];

  // False when the list cannot be built: the directory then takes the default.
  bool Build(const DirectoryAccess& access) {
    auto* acl = reinterpret_cast<ACL*>(list);
    if (access.count > kMostEntries || !InitializeAcl(acl, sizeof list, ACL_REVISION)) return false;
    const DWORD inheritance = access.inheritedByContents ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
    for (std::size_t i = 0; i < access.count; ++i) {
      alignas(DWORD) unsigned char sid[SECURITY_MAX_SID_SIZE];
      DWORD sidLength = sizeof sid;
      if (!CreateWellKnownSid(kSidTypes[static_cast<int>(access.entries[i].group)], nullptr, sid, &sidLength) ||
          !AddAccessAllowedAceEx(acl, ACL_REVISION, inheritance, access.entries[i].rights, sid))
        return false;
    }
    const SECURITY_DESCRIPTOR_CONTROL protection = access.protectedFromParent ? SE_DACL_PROTECTED : 0;
    // The descriptor keeps a pointer to the list, not a copy, so the list must outlive each use of
    // the attributes.
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, protection))
      return false;
    attributes = {sizeof attributes, &descriptor, FALSE};
    return true;
  }
};

}  // namespace

SECURITY_ATTRIBUTES* CreatedDirectorySecurity() {
  // Static because the returned attributes point into this object.
  static Security security;
  static const bool built = [] {
    const DirectoryAccess access = CreatedDirectoryAccess(ProcessIsElevated());
    return access.count != 0 && security.Build(access);
  }();
  return built ? &security.attributes : nullptr;
}
