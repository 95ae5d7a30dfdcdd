// The installation as it should be, as data: what each step puts under the base
// directory in the order the installation makes it, what the files hold, and the log
// a run writes. One table for every ring: the host tests hold it against the in-memory
// file system, the Windows and end-to-end tests against real folders.
#pragma once
#include <map>
#include <string>

namespace support {

// What an installed item holds.
enum class Holds { Nothing, MainProgram, Settings };

struct InstalledItem {
  const char* suffix;  // appended to the base directory, as the installation spells it
  bool directory;
  Holds content;  // Nothing for a directory
};

// ProductDir less the base directory.
inline constexpr char kProduct[] = "\\鹭汀浏览器";

// Every step, in the order the installation takes it.
inline constexpr InstalledItem kInstallation[] = {
    {"\\鹭汀浏览器", true, Holds::Nothing},
    {"\\鹭汀浏览器\\quavel.exe", false, Holds::MainProgram},
    {"\\鹭汀浏览器\\nelo.ini", false, Holds::Settings},
    // Made as "Html" and written through as "html": the names ignore case.
    {"\\鹭汀浏览器\\Html", true, Holds::Nothing},
    {"\\鹭汀浏览器\\html\\Help.html", false, Holds::Settings},
    {"\\鹭汀浏览器\\plugin", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin1", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin2", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin3", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin4", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin5", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin6", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin7", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin8", true, Holds::Nothing},
    {"\\鹭汀浏览器\\plugin\\plugin9", true, Holds::Nothing},
};

// The payloads' bytes as this build carries them.
std::string MainProgram();
std::string Settings();
std::string BytesOf(Holds content);

// The five log texts of a run, in order. A run that failed ends in kFailedEnd instead
// of the last one.
inline constexpr const char* kLogTexts[] = {
    "\r\n正在写出主程序", "\r\n正在写出配置文件", "\r\n正在写出帮助文件", "正在创建插件目录", "\r\n完成",
};
inline constexpr char kFailedEnd[] = "\r\n安装失败";
// The log box after a run without failure that started with it empty: the five texts.
std::string SuccessLog();

// The line a failed step adds to the log: a line break, what failed, a space, the path,
// "：" and the reason.
inline constexpr char kCannotMakeDirectory[] = "无法创建目录";
inline constexpr char kCannotWriteFile[] = "无法写出文件";
// The reason given for every file of a damaged installer.
inline constexpr char kDamagedInstaller[] = "安装程序已损坏，请重新下载。";
// An existing directory that an elevated installation does not use, and the reasons.
inline constexpr char kCannotUseDirectory[] = "无法使用已有的目录";
inline constexpr char kIsLinkReason[] = "它是指向别处的链接。";
inline constexpr char kAnotherOwnerReason[] = "它属于其他用户。";
// The reason given for a path that holds a lone surrogate.
inline constexpr char kUnusableCharacter[] = "路径中有无法使用的字符（不成对的代理项）。";
std::string FailureLine(const char* what, const std::string& path, const std::string& reason);
// The log of a run that found the directory at `path` there already and did not use it:
// its one line, and the failed end. Nothing else is made or written.
std::string RefusedDirectoryLog(const std::string& path, const std::string& reason);
// The log of a run whose product directory under `base` could not be made for `reason`:
// its line first, then the log texts of a run, the failed end last.
std::string ProductDirectoryFailedLog(const std::string& base, const std::string& reason);
// The log of a damaged installer's run into `base`, whichever payload is damaged: no
// file is written, each file step says why, and the directories are made.
std::string DamagedInstallerLog(const std::string& base);

// Everything a successful installation puts under the base directory, and nothing else,
// as file_tree_win32.h's Tree lists a folder: names relative to the base, a directory's
// ending in "\", each file with its bytes, the help page under the directory's own
// spelling "Html".
std::map<std::string, std::string> InstalledTree();

}  // namespace support
