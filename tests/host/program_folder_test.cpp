// The program folder taken from the program's own path, in UTF-16 units.
#include "app/program_folder.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProgramFolder, IsEverythingBeforeTheLastSeparatorAndADriveRootKeepsItsOwn) {
  const struct {
    const char* what;
    const char16_t* path;
    const char16_t* folder;
  } cases[] = {
      {"a folder", u"C:\\Downloads\\installer.exe", u"C:\\Downloads"},
      {"a drive root keeps its separator", u"C:\\installer.exe", u"C:\\"},
      {"a folder of a drive's root", u"D:\\x\\installer.exe", u"D:\\x"},
      {"a network share", u"\\\\server\\share\\installer.exe", u"\\\\server\\share"},
      {"a Chinese folder", u"C:\\下载\\鹭汀\\installer.exe", u"C:\\下载\\鹭汀"},
      {"a Korean folder", u"C:\\설치\\installer.exe", u"C:\\설치"},
      {"a unit whose low byte is a separator is none", u"C:\\\u955C\u5C5C\\installer.exe", u"C:\\\u955C\u5C5C"},
      {"no separator: no folder", u"installer.exe", u""},
      {"a drive's current directory: no separator", u"C:installer.exe", u""},
  };
  for (const auto& c : cases) {
    const std::u16string path = c.path;
    EXPECT_EQ(path.substr(0, ProgramFolderLength(c.path)), c.folder) << c.what;
  }
}
