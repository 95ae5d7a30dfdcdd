// A fresh folder for one test: made when constructed, removed with everything in it
// when it goes, also when an assertion ends the test early.
#pragma once
#include <string>

namespace support {

class TempFolder {
 public:
  // "<parent><prefix>_<process>_<n>", where n counts the folders this process made. The
  // parent ends with a backslash: the system's temporary folder unless another is given,
  // for example WinePath("/tmp/") for a folder of a Wine drive.
  explicit TempFolder(const std::string& prefix = "test", const std::string& parent = "");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Without a trailing backslash.
  const std::string& Path() const { return path_; }
  // Path() + "\" + name.
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

}  // namespace support
