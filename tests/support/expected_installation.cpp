#include "support/expected_installation.h"

#include <iterator>

#include "support/bytes.h"
#include "ui/text.h"

namespace support {
namespace {
char FoldLatin(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringLatinCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldLatin(a[i]) != FoldLatin(b[i])) return false;
  return true;
}

// The name the disk keeps: a folder written through in another case keeps the spelling
// it was made with.
std::string AsMade(const std::string& suffix) {
  // Looks up only the immediate parent, by its whole path: if a folder was made as \App\Html, then
  // \App\html\a.txt becomes \App\Html\a.txt. Without a match the suffix stays as written.
  std::size_t folder = FolderLength(suffix.c_str());
  for (const InstalledItem& item : kInstallation)
    if (item.directory && SameIgnoringLatinCase(item.suffix, suffix.substr(0, folder)))
      return item.suffix + suffix.substr(folder);
  return suffix;
}
}  // namespace

std::string MainProgram() { return Bytes(RecordBytes(MainProgramImage)); }
std::string Settings() { return Bytes(RecordBytes(HomePageSettings)); }

std::string BytesOf(Holds content) {
  switch (content) {
    case Holds::MainProgram: return MainProgram();
    case Holds::Settings: return Settings();
    case Holds::Nothing: break;
  }
  return {};
}

std::string SuccessLog() {
  std::string log;
  for (const char* text : kLogTexts) log += text;
  return log;
}

std::string FailureLine(const char* what, const std::string& path, const std::string& reason) {
  return std::string("\r\n") + what + " " + path + "：" + reason;
}

std::string RefusedDirectoryLog(const std::string& path, const std::string& reason) {
  return FailureLine(kCannotUseDirectory, path, reason) + kFailedEnd;
}

std::string ProductDirectoryFailedLog(const std::string& base, const std::string& reason) {
  std::string log = FailureLine(kCannotMakeDirectory, base + kProduct, reason);
  for (std::size_t i = 0; i + 1 < std::size(kLogTexts); ++i) log += kLogTexts[i];
  return log + kFailedEnd;
}

std::string DamagedInstallerLog(const std::string& base) {
  const std::string product = base + kProduct;
  // FailureLine brings a line break before its text but none after it, so each failure follows its
  // step's text directly and the last one needs the explicit break before the next text.
  return kLogTexts[0] + FailureLine(kCannotWriteFile, product + "\\quavel.exe", kDamagedInstaller) + kLogTexts[1] +
         FailureLine(kCannotWriteFile, product + "\\nelo.ini", kDamagedInstaller) + kLogTexts[2] +
         FailureLine(kCannotWriteFile, product + "\\html\\Help.html", kDamagedInstaller) + "\r\n" + kLogTexts[3] +
         kFailedEnd;
}

std::map<std::string, std::string> InstalledTree() {
  std::map<std::string, std::string> tree;
  for (const InstalledItem& item : kInstallation) {
    std::string name = AsMade(item.suffix).substr(1);  // relative: no leading separator
    // The trailing separator tells a folder from an empty file of the same name. Items that end up
    // with the same name share one entry, and the later content wins.
    tree[item.directory ? name + "\\" : name] = BytesOf(item.content);
  }
  return tree;
}

}  // namespace support
