// A drive letter of the test's Wine prefix mapped onto a folder of Wine's Z: drive for as
// long as it lives, so that the folder is the root of a drive, also in the final paths
// that the system gives for its files: a link in the prefix's dosdevices, removed when it
// goes. The folder itself stays the caller's.
#pragma once
#include <string>

namespace support {

class MappedDrive {
 public:
  // `folder` a path on Z:, as WinePath gives it.
  explicit MappedDrive(const std::string& folder);
  ~MappedDrive();
  MappedDrive(const MappedDrive&) = delete;
  MappedDrive& operator=(const MappedDrive&) = delete;

  // "Q:\" or another free letter's root; empty when no drive could be mapped.
  const std::string& Root() const { return root_; }

 private:
  std::string root_, link_;
};

}  // namespace support
