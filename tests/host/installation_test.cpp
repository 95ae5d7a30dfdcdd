#include "install/installation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "install/file_system.h"
#include "install/payloads.h"
#include "support/bytes.h"
#include "support/compressed_fixture.h"
#include "support/expected_installation.h"
#include "support/scoped_bindings.h"
#include "ui/model.h"

namespace {
using namespace support;

// Error numbers as the system gives them, with its words for them.
constexpr FileError kPathNotFound = 3, kAccessDenied = 5, kSharingViolation = 32, kDiskFull = 112,
                    kAlreadyExists = 183;

// A drive held in memory, keeping the promises of the real file system: names ignore
// the case of Latin letters, repeated separators count as one, a path that starts with
// a separator lies on the current drive C:, and a file is replaced whole or not at all.
class MemoryFileSystem final : public FileSystem {
 public:
  // What lies at one key. A directory keeps its bytes empty, and the two flags matter to Replace
  // alone.
  struct Entry {
    bool directory;
    std::string bytes;
    bool readOnly = false;
    bool heldOpen = false;
  };
  // One step the installer asked for, successful or not. The path is kept unfolded, so that a
  // doubled separator or a stray space, which Key would hide or fold, can still be checked.
  struct Operation {
    enum Kind { Directory, File } kind;
    std::string path;  // as given
    std::size_t stamp;
    FileError error;
  };

  // The root must exist from the start: Make and Replace both want a parent directory, and the
  // parent of "c:\\x" is "c:". Without it no step under C: could succeed.
  MemoryFileSystem() { entries_["c:"] = {true, {}}; }

  void AddDirectory(const std::string& path) { entries_[Key(path)] = {true, {}}; }
  void AddFile(const std::string& path, const std::string& bytes, bool readOnly = false, bool heldOpen = false) {
    entries_[Key(path)] = {false, bytes, readOnly, heldOpen};
  }
  // The system refuses to make this one directory.
  void RefuseDirectory(const std::string& path, FileError error) { refusals_[Key(path)] = error; }
  // The existing directory at `path` may not be used: CheckExistingDirectory and
  // MakeDirectory give `error` for it.
  void RefuseExisting(const std::string& path, FileError error) { existingRefusals_[Key(path)] = error; }
  // The paths CheckExistingDirectory was asked about, as given.
  const std::vector<std::string>& Checks() const { return checks_; }
  void SetFreeBytes(std::size_t bytes) { freeBytes_ = bytes; }

  // MakeDirectory and ReplaceFile note this beside each operation: where the caller was.
  std::function<std::size_t()> stamp = [] { return std::size_t{0}; };

  // The keys are folded by Key, so a test that looks one up must fold its own path in the same
  // way.
  const std::map<std::string, Entry>& Entries() const { return entries_; }
  // Folds the path first, so any spelling of the letters finds the entry. Null means nothing lies
  // there; tests that expect an entry dereference the result directly.
  const Entry* Find(const std::string& path) const {
    auto it = entries_.find(Key(path));
    return it == entries_.end() ? nullptr : &it->second;
  }
  const std::vector<Operation>& Operations() const { return operations_; }

  FileError CheckExistingDirectory(const char* path) override {
    checks_.push_back(path);
    return ExistingRefusal(Key(path));
  }

  // The step is carried out first and noted afterwards, refusals included, so the length of
  // Operations() is the number of steps tried and not of those that worked.
  FileError MakeDirectory(const char* path) override {
    FileError error = Make(Key(path));
    operations_.push_back({Operation::Directory, path, stamp(), error});
    return error;
  }

  // The stamp is taken once the content has been read to its end or has failed, so whatever
  // reading the content does to the counter is already included.
  FileError ReplaceFile(const char* path, FileContent& content) override {
    FileError error = Replace(Key(path), content);
    operations_.push_back({Operation::File, path, stamp(), error});
    return error;
  }

  // Null stands for a number without words here. The case with error 1234 relies on it: its
  // expected log names the number in place of a reason.
  Text DescribeError(FileError error) override {
    auto Copy = [](const char* reason) { return CopyText(reason, std::strlen(reason)); };
    switch (error) {
      case kPathNotFound: return Copy("系统找不到指定的路径。");
      case kAccessDenied: return Copy("拒绝访问。");
      case kSharingViolation: return Copy("另一个程序正在使用此文件，进程无法访问。");
      case kDiskFull: return Copy("磁盘空间不足。");
      case kAlreadyExists: return Copy("当文件已存在时，无法创建该文件。");
      default: return nullptr;
    }
  }

  // Byte by byte, as UTF-8 allows: no byte of a character beyond ASCII is a separator
  // or a Latin letter.
  static std::string Key(const std::string& path) {
    std::vector<std::string> parts{""};
    for (char c : path) {
      if (c == '\\') {
        parts.emplace_back();
      } else {
        parts.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      }
    }
    if (parts.front().empty()) parts.front() = "c:";
    std::string key;
    for (const std::string& part : parts)
      if (!part.empty()) key += (key.empty() ? "" : "\\") + part;
    return key;
  }

 private:
  // A key without a separator, such as "c:", gives the empty string. That is not an entry, so a
  // new drive cannot be made.
  static std::string Parent(const std::string& key) {
    std::size_t last = key.rfind('\\');
    return last == std::string::npos ? std::string{} : key.substr(0, last);
  }

  bool IsDirectory(const std::string& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.directory;
  }

  FileError Make(const std::string& key) {
    if (auto refusal = refusals_.find(key); refusal != refusals_.end()) return refusal->second;
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.directory ? ExistingRefusal(key) : kAlreadyExists;
    if (!IsDirectory(Parent(key))) return kPathNotFound;
    entries_[key] = {true, {}};
    return kFileDone;
  }

  FileError ExistingRefusal(const std::string& key) const {
    auto it = existingRefusals_.find(key);
    return it != existingRefusals_.end() && IsDirectory(key) ? it->second : kFileDone;
  }

  // Every early return leaves the entries as they were, since the new bytes gather in a local
  // string until the end.
  FileError Replace(const std::string& key, FileContent& content) {
    if (!IsDirectory(Parent(key))) return kPathNotFound;
    auto it = entries_.find(key);
    // Checked ahead of heldOpen, so a file that is both read-only and held open reports access
    // denied.
    if (it != entries_.end() && (it->second.directory || it->second.readOnly)) return kAccessDenied;
    if (it != entries_.end() && it->second.heldOpen) return kSharingViolation;
    // The new content is written beside the old one, piece by piece, and takes its
    // place only once it has ended sound.
    std::string written;
    // Each call to Next yields one piece, and a piece of length zero marks the end. A damaged
    // payload shows up here as an error from Next, possibly after several good pieces, and is
    // passed on unchanged.
    for (ByteSequence piece{nullptr, 0};;) {
      if (FileError error = content.Next(piece); error != kFileDone) return error;
      if (piece.length == 0) break;
      // Compared before the piece is added. With 100 bytes free and 90 written, a piece of 10 fits
      // and one of 11 fails. A failed file uses up nothing, so later, smaller files can still
      // succeed.
      if (written.size() + piece.length > freeBytes_) return kDiskFull;
      written += Bytes(piece);
    }
    // Charged on success alone. The bytes of a replaced file are not given back to the budget.
    freeBytes_ -= written.size();
    entries_[key] = {false, written};
    return kFileDone;
  }

  std::map<std::string, Entry> entries_;
  std::map<std::string, FileError> refusals_, existingRefusals_;
  std::vector<std::string> checks_;
  // The largest value of the type, in effect a drive without a limit: no sum of sizes can exceed
  // it.
  std::size_t freeBytes_ = std::size_t(-1);
  std::vector<Operation> operations_;
};

const std::string kBase = "C:\\Program Files";
// Must stand after kBase and before the table below, as these objects are built in the order they
// are written.
const std::string P = kBase + kProduct;

class Installation : public ::testing::Test {
 protected:
  Installation() {
    // Reads the counter whenever an operation is noted, not once here, so each operation gets the
    // count of its own moment.
    disk.stamp = [this] { return window.Calls().size(); };
    disk.AddDirectory(kBase);
  }

  // Through the wizard's pages as the user goes, then Next on the directory page.
  void Install(const std::string& base) {
    window.Click(按钮1);
    window.Click(选择框1);
    window.Click(按钮2);
    window.Type(编辑框2, base);
    ASSERT_EQ(window.CurrentPage(), kDirectoryPage);
    callsBefore = window.Calls().size();
    window.Click(按钮6);
  }

  std::vector<InMemoryWindow::Call> CallsOfInstallation() const {
    return {window.Calls().begin() + static_cast<std::ptrdiff_t>(callsBefore), window.Calls().end()};
  }

  // The order of these members matters: window and drive come before their bindings, so they exist
  // when bound and outlive the bindings on destruction.
  InMemoryWindow window;
  MemoryFileSystem disk;
  BoundWindow boundWindow{window};
  BoundFileSystem boundDisk{disk};
  std::size_t callsBefore = 0;
};

using Arrange = std::function<void(MemoryFileSystem&)>;
struct Payloads {
  Payload program, settings;
};

// One installation on a window and a disk of its own, bound while it lives: the disk as
// `arrange` leaves it, `base` typed into the box on the directory page, then Next; or,
// given payloads, the installation of those in place of the built ones.
struct FreshRun {
  FreshRun(const std::string& base, const Arrange& arrange, const std::optional<Payloads>& payloads = std::nullopt) {
    arrange(disk);
    before = disk.Entries();
    SetCurrentPage(InstallerWindow, 选择夹1, kDirectoryPage);
    window.Type(编辑框2, base);
    if (payloads) {
      InstallPayloads(payloads->program, payloads->settings);
    } else {
      window.Click(按钮6);
    }
  }

  InMemoryWindow window;
  MemoryFileSystem disk;
  BoundWindow boundWindow{window};
  BoundFileSystem boundDisk{disk};
  std::map<std::string, MemoryFileSystem::Entry> before;  // the disk as arranged
};

// An earlier installation, every file of it holding "earlier".
void EarlierInstallation(MemoryFileSystem& disk) {
  for (const char* directory : {"", "\\Html"}) disk.AddDirectory(P + directory);
  for (const char* file : {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html"}) disk.AddFile(P + file, "earlier");
}

TEST_F(Installation, LogsTheFiveTextsMovesTheBarInFourJumpsAndEnablesNext) {
  Install(kBase);
  using C = InMemoryWindow::Call;
  const std::vector<std::pair<C::Kind, int>> expected = {
      {C::Page, 3},     {C::Position, 20}, {C::Append, 0},      {C::Pause, 200}, {C::Position, 40},
      {C::Append, 0},   {C::Pause, 200},   {C::Position, 60},   {C::Append, 0},  {C::Pause, 200},
      {C::Append, 0},   {C::Pause, 200},   {C::Append, 0},      {C::Position, 100}, {C::Disabled, 0},
  };
  std::vector<C> calls = CallsOfInstallation();
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, expected[i].first) << i;
    EXPECT_EQ(calls[i].value, expected[i].second) << i;
  }
  EXPECT_EQ(calls.back().control, 按钮7);
  EXPECT_EQ(window.Content(编辑框3), SuccessLog());
  EXPECT_EQ(window.Position(进度条1), 100);
  EXPECT_FALSE(window.BarFailed(进度条1));
  EXPECT_FALSE(window.Disabled(按钮7));
  window.Click(按钮7);
  EXPECT_EQ(window.CurrentPage(), kFinishPage);
}

// The counts follow from the call sequence of the test above. One call, the page change, precedes
// the product directory and the main program; bar, text and pause make 4 before the settings and 7
// before the help directory and page. Bar, text, pause and the plug-in text make 11 before the ten
// plug-in directories.
TEST_F(Installation, EachFileIsWrittenBeforeItsLogTextAndThePluginsAfterTheirs) {
  Install(kBase);
  // Window calls made before each operation, counted from before the click.
  const std::size_t before[] = {1, 1, 4, 7, 7, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
  const auto& operations = disk.Operations();
  ASSERT_EQ(operations.size(), std::size(kInstallation));
  for (std::size_t i = 0; i < operations.size(); ++i) {
    EXPECT_EQ(operations[i].path, kBase + kInstallation[i].suffix) << i;
    // The stamp counts from the window's creation, so the calls made on the way to the directory
    // page are taken off.
    EXPECT_EQ(operations[i].stamp - callsBefore, before[i]) << operations[i].path;
    EXPECT_EQ(operations[i].kind == MemoryFileSystem::Operation::File, !kInstallation[i].directory) << i;
  }
}

// Compares the whole drive and not just the expected files, so a stray extra entry fails as surely
// as a missing one, and the file outside the base must keep its content.
TEST_F(Installation, PutsExactlyTheProductTreeUnderTheBase) {
  disk.AddFile("C:\\elsewhere.txt", "untouched");
  Install(kBase);
  std::map<std::string, std::string> expected = {
      {"c:", ""},
      {"c:\\elsewhere.txt", "untouched"},
      {"c:\\program files", ""},
  };
  for (const InstalledItem& item : kInstallation)
    expected[MemoryFileSystem::Key(kBase + item.suffix)] = BytesOf(item.content);
  std::map<std::string, std::string> tree;
  for (const auto& [key, entry] : disk.Entries()) tree[key] = entry.bytes;
  EXPECT_EQ(tree, expected);
}

// The earlier tree is incomplete on purpose: of the plug-in subdirectories just plugin4 exists, so
// one run meets directories that are there and others that must be made.
TEST_F(Installation, OverAnEarlierInstallationReplacesTheFilesKeepsTheRestAndSucceeds) {
  for (const char* directory : {"", "\\Html", "\\plugin", "\\plugin\\plugin4"})
    disk.AddDirectory(kBase + kProduct + directory);
  for (const char* file : {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html", "\\user.dat", "\\Html\\old.css"})
    disk.AddFile(kBase + kProduct + file, "earlier");
  Install(kBase);
  EXPECT_EQ(window.Content(编辑框3), SuccessLog());
  EXPECT_FALSE(window.Disabled(按钮7));
  EXPECT_EQ(disk.Find(kBase + kProduct + "\\quavel.exe")->bytes, MainProgram());
  EXPECT_EQ(disk.Find(kBase + kProduct + "\\nelo.ini")->bytes, Settings());
  // Looked up in lower case though it was added as "\\Html\\Help.html"; Key folds both to the same
  // entry.
  EXPECT_EQ(disk.Find(kBase + kProduct + "\\html\\help.html")->bytes, Settings());
  EXPECT_EQ(disk.Find(kBase + kProduct + "\\user.dat")->bytes, "earlier");
  EXPECT_EQ(disk.Find(kBase + kProduct + "\\Html\\old.css")->bytes, "earlier");
}

TEST_F(Installation, UsesTheBoxTextForEveryPathWithoutTheBlanksAroundIt) {
  struct {
    const char* typed;
    const char* base;  // what every path begins with
  } const cases[] = {
      {"", ""},                  // the root of the current drive
      {"C:\\", "C:\\"},          // the separator is doubled, not mended
      {" C:\\Program Files ", "C:\\Program Files"},
      {"\xE3\x80\x80" "C:\\Program Files\xE3\x80\x80 ", "C:\\Program Files"},  // ideographic spaces
      {"  ", ""},
      {"C:\\my apps \\x", "C:\\my apps \\x"},  // inside, a blank is part of the name
      {"C:\\apps.", "C:\\apps."},              // for Windows to treat as it does
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    FreshRun run{c.typed, [](MemoryFileSystem& fresh) {
                   fresh.AddDirectory(kBase);
                   fresh.AddDirectory("C:\\my apps \\x");
                   fresh.AddDirectory("C:\\apps.");
                 }};
    const auto& operations = run.disk.Operations();
    ASSERT_EQ(operations.size(), std::size(kInstallation));
    for (std::size_t i = 0; i < std::size(kInstallation); ++i) {
      EXPECT_EQ(operations[i].path, std::string(c.base) + kInstallation[i].suffix);
      EXPECT_EQ(operations[i].error, kFileDone) << operations[i].path;
    }
    // The directories looked at before anything is made are the ones then made.
    ASSERT_EQ(run.disk.Checks().size(), 12u);
    for (const std::string& checked : run.disk.Checks())
      EXPECT_EQ(checked.rfind(std::string(c.base) + kProduct, 0), 0u) << checked;
    EXPECT_EQ(run.window.Content(编辑框2), c.typed) << "the box keeps what was typed";
  }
}

// Hands out the base directory like the window does, counting the reads.
class CountingReads final : public ControlOperations {
 public:
  // Keeps a reference, so the wrapped window must outlive this object.
  explicit CountingReads(InMemoryWindow& window) : window_(window) {}
  int reads = 0;

  void ShowPage(ControlNumber c, int page) override { window_.ShowPage(c, page); }
  // Counts reads of the directory box alone; reads of other boxes pass through uncounted.
  Text ReadText(ControlNumber edit) override {
    if (edit == 编辑框2) ++reads;
    return window_.ReadText(edit);
  }
  void WriteText(ControlNumber c, const char* t) override { window_.WriteText(c, t); }
  void AppendToText(ControlNumber c, const char* t) override { window_.AppendToText(c, t); }
  void WriteDisabled(ControlNumber c, bool d) override { window_.WriteDisabled(c, d); }
  bool ReadTicked(ControlNumber c) override { return window_.ReadTicked(c); }
  void WritePosition(ControlNumber c, int p) override { window_.WritePosition(c, p); }
  void WriteBarFailed(ControlNumber c) override { window_.WriteBarFailed(c); }
  void QueueDestroy() override { window_.QueueDestroy(); }
  void Pause(int ms) override { window_.Pause(ms); }

 private:
  InMemoryWindow& window_;
};

// Once for the look at the directories that are there already, then afresh for each of
// the fifteen paths of the steps.
TEST_F(Installation, ReadsTheBaseDirectoryOnceForTheCheckAndAfreshForEachOfTheFifteenPaths) {
  CountingReads counting{window};
  BoundWindow boundCounting{counting};
  disk.stamp = [&counting] { return static_cast<std::size_t>(counting.reads); };
  SetCurrentPage(InstallerWindow, 选择夹1, kDirectoryPage);
  window.Type(编辑框2, kBase);
  window.Click(按钮6);
  EXPECT_EQ(disk.Checks().size(), 12u);
  ASSERT_EQ(disk.Operations().size(), 15u);
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(disk.Operations()[i].stamp, i + 2) << disk.Operations()[i].path;
  EXPECT_EQ(counting.reads, 16);
}


// One way for a run to fail. arrange changes a drive that already holds kBase, and log is the
// complete text expected, not an extract.
struct FailureCase {
  const char* what;
  std::string base;
  std::function<void(MemoryFileSystem&)> arrange;
  std::string log;
  std::size_t operations;  // how many steps were tried; the rest lay in a directory not made
};

const FailureCase kFailures[] = {
    // As the window reads a box that holds a lone surrogate: its three bytes are no
    // UTF-8, so no path reaches the file system and the one line says why.
    {"the base holds a lone surrogate", "C:\\a\xED\xA0\x80" "b", [](MemoryFileSystem&) {},
     ProductDirectoryFailedLog("C:\\a\xED\xA0\x80" "b", kUnusableCharacter), 0},
    {"the base directory is missing", "C:\\缺少的目录", [](MemoryFileSystem&) {},
     FailureLine(kCannotMakeDirectory, std::string("C:\\缺少的目录") + kProduct, "系统找不到指定的路径。") +
         "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败",
     1},
    {"the base is a file", "C:\\base.txt", [](MemoryFileSystem& d) { d.AddFile("C:\\base.txt", "x"); },
     FailureLine(kCannotMakeDirectory, std::string("C:\\base.txt") + kProduct, "系统找不到指定的路径。") +
         "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败",
     1},
    // Another user's directory that came between the look at the directories and the
    // making of its own: refused there, under the same line.
    {"the product directory comes as another user's after the check", kBase,
     [](MemoryFileSystem& d) { d.RefuseDirectory(P, kDirectoryOfAnotherOwner); },
     FailureLine(kCannotUseDirectory, P, kAnotherOwnerReason) +
         "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败",
     1},
    {"the product directory is a file", kBase, [](MemoryFileSystem& d) { d.AddFile(P, "x"); },
     FailureLine(kCannotMakeDirectory, P, "当文件已存在时，无法创建该文件。") +
         "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败",
     1},
    {"the main program is read-only", kBase,
     [](MemoryFileSystem& d) {
       d.AddDirectory(P);
       d.AddFile(P + "\\quavel.exe", "earlier", /*readOnly=*/true);
     },
     "\r\n正在写出主程序" + FailureLine(kCannotWriteFile, P + "\\quavel.exe", "拒绝访问。") +
         "\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败",
     15},
    {"the settings are held open", kBase,
     [](MemoryFileSystem& d) {
       d.AddDirectory(P);
       d.AddFile(P + "\\nelo.ini", "earlier", false, /*heldOpen=*/true);
     },
     "\r\n正在写出主程序\r\n正在写出配置文件" + FailureLine(kCannotWriteFile, P + "\\nelo.ini", "另一个程序正在使用此文件，进程无法访问。") +
         "\r\n正在写出帮助文件正在创建插件目录\r\n安装失败",
     15},
    {"the disk fills while the main program is written", kBase,
     [](MemoryFileSystem& d) {
       d.AddDirectory(P);
       d.AddFile(P + "\\quavel.exe", "earlier");
       d.SetFreeBytes(RecordBytes(MainProgramImage).length - 1);
     },
     "\r\n正在写出主程序" + FailureLine(kCannotWriteFile, P + "\\quavel.exe", "磁盘空间不足。") +
         "\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录\r\n安装失败",
     15},
    {"the help directory is a file", kBase,
     [](MemoryFileSystem& d) {
       d.AddDirectory(P);
       d.AddFile(P + "\\Html", "x");
     },
     // The help page lies in the directory not made: one line for both, and the
     // plug-in text starts a line of its own rather than run on from the failure.
     "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件" +
         FailureLine(kCannotMakeDirectory, P + "\\Html", "当文件已存在时，无法创建该文件。") + "\r\n正在创建插件目录\r\n安装失败",
     14},
    {"the plug-in directory is refused", kBase,
     [](MemoryFileSystem& d) { d.RefuseDirectory(P + "\\plugin", kAccessDenied); },
     "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录" +
         FailureLine(kCannotMakeDirectory, P + "\\plugin", "拒绝访问。") + "\r\n安装失败",
     6},
    {"one plug-in subdirectory is refused", kBase,
     [](MemoryFileSystem& d) { d.RefuseDirectory(P + "\\plugin\\plugin3", kAccessDenied); },
     "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录" +
         FailureLine(kCannotMakeDirectory, P + "\\plugin\\plugin3", "拒绝访问。") + "\r\n安装失败",
     15},
    {"two plug-in subdirectories are refused", kBase,
     [](MemoryFileSystem& d) {
       d.RefuseDirectory(P + "\\plugin\\plugin1", kAccessDenied);
       d.RefuseDirectory(P + "\\plugin\\plugin9", 1234);  // no words for it
     },
     "\r\n正在写出主程序\r\n正在写出配置文件\r\n正在写出帮助文件正在创建插件目录" +
         FailureLine(kCannotMakeDirectory, P + "\\plugin\\plugin1", "拒绝访问。") +
         FailureLine(kCannotMakeDirectory, P + "\\plugin\\plugin9", "错误 1234") + "\r\n安装失败",
     15},
};

TEST_F(Installation, AFailedStepIsLoggedInItsPlaceAndNextStaysDisabled) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.what);
    FreshRun run{c.base, [&c](MemoryFileSystem& d) {
                   d.AddDirectory(kBase);
                   c.arrange(d);
                 }};

    EXPECT_EQ(run.window.Content(编辑框3), c.log);
    EXPECT_EQ(run.disk.Operations().size(), c.operations);
    EXPECT_EQ(run.window.Position(进度条1), 100);
    EXPECT_TRUE(run.window.BarFailed(进度条1));
    EXPECT_EQ(run.window.Calls().back().kind, InMemoryWindow::Call::BarFailed);
    EXPECT_TRUE(run.window.Disabled(按钮7));
    run.window.Click(按钮7);
    EXPECT_EQ(run.window.CurrentPage(), kInstallPage);

    // A file that failed is as it was; one that succeeded is whole.
    for (const auto& operation : run.disk.Operations()) {
      if (operation.kind != MemoryFileSystem::Operation::File) continue;
      const MemoryFileSystem::Entry* now = run.disk.Find(operation.path);
      if (operation.error == kFileDone) {
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->bytes == MainProgram() || now->bytes == Settings()) << operation.path;
      } else {
        auto earlier = run.before.find(MemoryFileSystem::Key(operation.path));
        ASSERT_EQ(now == nullptr, earlier == run.before.end()) << operation.path;
        if (now != nullptr) {
          EXPECT_EQ(now->bytes, earlier->second.bytes) << operation.path;
        }
      }
    }

    // The window still closes.
    run.window.RequestClose();
    EXPECT_FALSE(run.window.Exists());
  }
}

// Elevated, an existing directory of the installation that is a link or another user's
// is looked at with the others before anything is made or written: one line names it
// and says why, and the run fails with the disk as it was.
TEST_F(Installation, AnExistingDirectoryThatIsALinkOrAnotherUsersStopsTheRunBeforeAnythingIsWritten) {
  struct {
    const char* suffix;
    FileError refusal;
    const char* reason;
  } const cases[] = {
      {"", kDirectoryIsLink, kIsLinkReason},
      {"", kDirectoryOfAnotherOwner, kAnotherOwnerReason},
      {"\\Html", kDirectoryOfAnotherOwner, kAnotherOwnerReason},
      {"\\plugin\\plugin5", kDirectoryIsLink, kIsLinkReason},
  };
  for (const auto& c : cases) {
    const std::string refused = P + c.suffix;
    SCOPED_TRACE(refused);
    FreshRun run{kBase, [&](MemoryFileSystem& d) {
                   for (const char* directory : {"", "\\Html", "\\plugin", "\\plugin\\plugin5"}) d.AddDirectory(P + directory);
                   d.AddFile(P + "\\quavel.exe", "earlier");
                   d.RefuseExisting(refused, c.refusal);
                 }};

    EXPECT_EQ(run.window.Content(编辑框3), RefusedDirectoryLog(refused, c.reason));
    EXPECT_TRUE(run.disk.Operations().empty());
    ASSERT_FALSE(run.disk.Checks().empty());
    EXPECT_EQ(run.disk.Checks().front(), P);
    EXPECT_EQ(run.disk.Checks().back(), refused);
    EXPECT_EQ(run.window.CurrentPage(), kInstallPage);
    EXPECT_EQ(run.window.Position(进度条1), 100);
    EXPECT_TRUE(run.window.BarFailed(进度条1));
    EXPECT_TRUE(run.window.Disabled(按钮7));
    std::map<std::string, std::string> now, earlier;
    for (const auto& [key, entry] : run.disk.Entries()) now[key] = entry.bytes;
    for (const auto& [key, entry] : run.before) earlier[key] = entry.bytes;
    EXPECT_EQ(now, earlier);
  }
}

// A payload damaged after the build: its checksum is that of other bytes. Whichever
// payload it is, no file is written, so that the earlier installation is not mixed with
// the new one; every file step says why and the directories are still made.
TEST_F(Installation, ADamagedPayloadWritesNoFileAtAllAndFailsTheRun) {
  struct {
    const char* what;
    bool programDamaged;
  } const cases[] = {{"the main program", true}, {"the settings", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One bit flipped in the middle of the payload's bytes, its checksum as built.
    Payloads payloads{MainProgramPayload(), SettingsPayload()};
    Payload& bad = c.programDamaged ? payloads.program : payloads.settings;
    std::string copy = Bytes(bad.record);
    copy[8 + (copy.size() - 8) / 2] ^= 0x10;
    bad.record = Sequence(copy);
    ASSERT_FALSE(Intact(bad));
    FreshRun run{kBase, EarlierInstallation, payloads};

    EXPECT_EQ(run.window.Content(编辑框3), DamagedInstallerLog(kBase));
    EXPECT_EQ(run.window.Position(进度条1), 100);
    EXPECT_TRUE(run.window.BarFailed(进度条1));
    EXPECT_TRUE(run.window.Disabled(按钮7));
    // Only the twelve directories reach the file system; every earlier file stays.
    ASSERT_EQ(run.disk.Operations().size(), 12u);
    for (const auto& operation : run.disk.Operations()) {
      EXPECT_EQ(operation.kind, MemoryFileSystem::Operation::Directory) << operation.path;
      EXPECT_EQ(operation.error, kFileDone) << operation.path;
    }
    for (const char* file : {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html"})
      EXPECT_EQ(run.disk.Find(P + file)->bytes, "earlier") << file;
    for (char digit = '1'; digit <= '9'; ++digit) EXPECT_NE(run.disk.Find(P + "\\plugin\\plugin" + digit), nullptr);
  }
}

// Over an earlier installation, with `program` as the main program.
struct OverEarlier : FreshRun {
  explicit OverEarlier(const Payload& program) : FreshRun{kBase, EarlierInstallation, Payloads{program, SettingsPayload()}} {}
};

// Decoded piece by piece, the compressed main program lands whole: more than two pieces'
// worth, with a call across the first piece's end.
TEST(CompressedMainProgram, IsInstalledByteForByteOverAnEarlierInstallation) {
  // The fixture brings both the compressed record and the original bytes, so the installed file is
  // compared with the original and not with a second decoding.
  const CompressedFixture fixture = LoadCompressedFixture("code_across_pieces");
  OverEarlier run{fixture.AsPayload()};
  EXPECT_EQ(run.window.Content(编辑框3), SuccessLog());
  EXPECT_FALSE(run.window.Disabled(按钮7));
  EXPECT_TRUE(run.disk.Find(P + "\\quavel.exe")->bytes == fixture.original);
  EXPECT_EQ(run.disk.Find(P + "\\nelo.ini")->bytes, Settings());
  EXPECT_EQ(run.disk.Find(P + "\\html\\help.html")->bytes, Settings());
}

// The arrays are declared without a size, so the end symbols are needed to tell how long each
// record is.
extern "C" const std::uint32_t EmptyStored[], EmptyCompressed[];
extern "C" const unsigned char EmptyStoredEnd[], EmptyCompressedEnd[];
extern "C" const std::uint32_t EmptyStoredChecksum, EmptyCompressedChecksum;

// An empty file embedded by the build in either form is a sound record: it installs as
// an empty quavel.exe.
TEST(CompressedMainProgram, AnEmptyProgramInEitherFormInstallsAsAnEmptyFile) {
  const Payload empties[] = {{RecordExtent(EmptyStored, EmptyStoredEnd), EmptyStoredChecksum},
                             {RecordExtent(EmptyCompressed, EmptyCompressedEnd), EmptyCompressedChecksum}};
  for (const Payload& empty : empties) {
    // The first byte is the low byte of the form word: 1 for stored, 2 for compressed.
    SCOPED_TRACE(empty.record.bytes[0] == 1 ? "stored" : "compressed");
    EXPECT_TRUE(Intact(empty));
    OverEarlier run{empty};
    EXPECT_EQ(run.window.Content(编辑框3), SuccessLog());
    EXPECT_EQ(run.disk.Find(P + "\\quavel.exe")->bytes, "");
  }
  // Makes sure the second record really has the compressed form; otherwise both rounds of the loop
  // might test the same one.
  EXPECT_EQ(RecordWord(Bytes(RecordExtent(EmptyCompressed, EmptyCompressedEnd)), 0), 2u);
}

// Damage to a compressed record, whether the first pass sees it in the record's CRC-32
// or only the decoder finds it: either way no file is written, and the log says to
// download again.
TEST(CompressedMainProgram, ADamagedRecordWritesNoFileAndSaysToDownloadAgain) {
  const CompressedFixture fixture = LoadCompressedFixture("code_across_pieces");
  const std::size_t stored = StoredBytes(fixture.record).size();
  const std::size_t middle = kCompressedHeader + stored / 2, endMark = kCompressedHeader + stored - 1;
  using Damage = std::function<void(std::string&)>;
  // The record made again around other stored bytes or another original length: its
  // words and its last word, the CRC-32, taken again, as a faulty build would leave it.
  const auto remade = [](std::string& r, const std::string& bytes, std::uint32_t length) {
    std::string record = r.substr(0, kCompressedHeader) + bytes;
    SetRecordWord(record, 1, length);
    SetRecordWord(record, 2, static_cast<std::uint32_t>(bytes.size()));
    const std::uint32_t crc = Checksum(Sequence(record));
    for (std::size_t i = 0; i < 4; ++i) record += static_cast<char>(crc >> (8 * i));
    r = record;
  };
  const auto flipped = [](std::string bytes, std::size_t at) {
    bytes[at] ^= 0x10;
    return bytes;
  };
  struct {
    const char* what;
    Damage damage;
    bool decoderFindsIt;
  } const cases[] = {
      {"the form word", [](std::string& r) { r[0] ^= 0x10; }, false},
      {"the original length", [](std::string& r) { r[5] ^= 0x10; }, false},
      {"the stored length", [](std::string& r) { r[10] ^= 0x10; }, false},
      {"the dictionary property", [](std::string& r) { r[kCompressedHeader] ^= 0x10; }, false},
      {"the middle of the stream", [&](std::string& r) { r[middle] ^= 0x10; }, false},
      {"the stream's end mark", [&](std::string& r) { r[endMark] ^= 0x10; }, false},
      {"the last word, the CRC-32", [](std::string& r) { r.back() ^= 0x10; }, false},
      {"the record cut short", [](std::string& r) { r.resize(r.size() - 100); }, false},
      // Records that are what their CRC-32 says: found on decoding.
      {"a longer original length, remade",
       [&](std::string& r) { remade(r, StoredBytes(r), RecordWord(r, 1) + 1); }, true},
      {"a shorter original length, remade",
       [&](std::string& r) { remade(r, StoredBytes(r), RecordWord(r, 1) - 1); }, true},
      {"the middle of the stream, remade",
       [&](std::string& r) { remade(r, flipped(StoredBytes(r), stored / 2), RecordWord(r, 1)); }, true},
      {"the stream's end mark, remade",
       [&](std::string& r) { remade(r, flipped(StoredBytes(r), stored - 1), RecordWord(r, 1)); }, true},
      {"the stream cut short, remade",
       [&](std::string& r) { remade(r, StoredBytes(r).substr(0, stored - 100), RecordWord(r, 1)); }, true},
      {"a byte after the end mark, remade",
       [&](std::string& r) { remade(r, StoredBytes(r) + '\0', RecordWord(r, 1)); }, true},
      {"a larger dictionary than the program needs, remade",
       [&](std::string& r) {
         std::string bytes = StoredBytes(r);
         bytes[0] = static_cast<char>(bytes[0] + 1);
         remade(r, bytes, RecordWord(r, 1));
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string record = fixture.record;
    c.damage(record);
    Payload damaged{Sequence(record), fixture.AsPayload().checksum};
    ASSERT_EQ(Intact(damaged), c.decoderFindsIt);
    OverEarlier run{damaged};

    EXPECT_EQ(run.window.Content(编辑框3), DamagedInstallerLog(kBase));
    EXPECT_TRUE(run.window.Disabled(按钮7));
    EXPECT_TRUE(run.window.BarFailed(进度条1));
    // The main program is tried only when the first pass passed it, and then fails.
    std::size_t files = 0;
    for (const auto& operation : run.disk.Operations()) {
      if (operation.kind != MemoryFileSystem::Operation::File) continue;
      ++files;
      EXPECT_EQ(operation.path, P + "\\quavel.exe");
      EXPECT_EQ(operation.error, kPayloadDamaged);
    }
    EXPECT_EQ(files, c.decoderFindsIt ? 1u : 0u);
    for (const char* file : {"\\quavel.exe", "\\nelo.ini", "\\Html\\Help.html"})
      EXPECT_EQ(run.disk.Find(P + file)->bytes, "earlier") << file;
  }
}

TEST(FileSystemSeam, UnboundEveryOperationFailsAndTheReasonNamesTheNumber) {
  BoundFileSystem none{nullptr};
  EXPECT_EQ(CheckExistingDirectory("C:\\x"), kNoFileSystem);
  EXPECT_EQ(CreateOneDirectory("C:\\x"), kNoFileSystem);
  EXPECT_EQ(WriteWholeFile("C:\\x\\y", RecordBytes(HomePageSettings)), kNoFileSystem);
  OwnedText reason = FileErrorReason(kNoFileSystem);
  EXPECT_STREQ(reason.get(), "错误 21");
  OwnedText zero = NumberedFileError(0), large = NumberedFileError(4294967295u);
  EXPECT_STREQ(zero.get(), "错误 0");
  EXPECT_STREQ(large.get(), "错误 4294967295");
}

}  // namespace
