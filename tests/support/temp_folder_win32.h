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

// A folder at a path given whole, in UTF-16, for a test that needs its name just so: made
// afresh when constructed, removed with everything in it when it goes.
class ExactFolder {
 public:
  explicit ExactFolder(std::wstring path);
  ~ExactFolder();
  ExactFolder(const ExactFolder&) = delete;
  ExactFolder& operator=(const ExactFolder&) = delete;

  bool Made() const { return made_; }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  bool made_ = false;
};

}  // namespace support
