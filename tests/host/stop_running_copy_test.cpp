#include "install/stop_running_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/process_name.h"
#include "install/process_operations.h"
#include "support/scoped_bindings.h"

namespace {
// A process table: its rows in the system's order, each with the title of its
// top-level window if it shows one. Records every call that reaches it.
class ProcessTable final : public ProcessOperations {
 public:
  struct Row {
    ProcessId id;
    std::string executable;
    std::string windowTitle = "";
    bool openable = true;
  };

  // Bound as the system's processes while it lives.
  explicit ProcessTable(std::vector<Row> rows) : rows_(std::move(rows)) {}

  ProcessId FindWindowOwner(const char* title) override {
    ++windowLookups;
    for (const Row& row : rows_)
      if (!row.windowTitle.empty() && row.windowTitle == title) return row.id;
    return 0;
  }

  bool WalkProcesses(ProcessVisitor& visitor) override {
    ++walks;
    if (!snapshotAvailable) return false;
    for (const Row& row : rows_) {
      visited.push_back(row.id);
      if (visitor.Visit(row.id, row.executable.c_str())) break;
    }
    return true;
  }

  bool EndProcess(ProcessId id, std::uint32_t exitCode) override {
    ++endRequests;
    for (const Row& row : rows_)
      if (row.id == id && row.openable) {
        ended.push_back(id);
        exitCodes.push_back(exitCode);
        return true;
      }
    return false;
  }

  bool snapshotAvailable = true;
  int windowLookups = 0;
  int walks = 0;
  int endRequests = 0;
  std::vector<ProcessId> visited;
  std::vector<ProcessId> ended;
  std::vector<std::uint32_t> exitCodes;

 private:
  std::vector<Row> rows_;
  support::BoundProcesses bound_{*this};
};

using Ids = std::vector<ProcessId>;
}  // namespace

TEST(StopRunningCopy, EmptyNameTouchesNothing) {
  ProcessTable table({{4, ""}, {8, "quavel.exe", "quavel.exe"}});
  for (const char* name : {static_cast<const char*>(nullptr), ""}) EXPECT_FALSE(StopRunningCopy(name));
  EXPECT_EQ(table.windowLookups, 0);
  EXPECT_EQ(table.walks, 0);
  EXPECT_EQ(table.endRequests, 0);
}

TEST(StopRunningCopy, EndsTheOwnerOfTheTitledWindowWithExitCodeZero) {
  // The window's owner comes later in the list than another copy, and still decides.
  ProcessTable table({{10, "explorer.exe"}, {20, "quavel.exe"}, {30, "quavel.exe", "quavel.exe"}});
  EXPECT_TRUE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(table.ended, Ids{30});
  EXPECT_EQ(table.exitCodes, std::vector<std::uint32_t>{0});
}

TEST(StopRunningCopy, WindowOfAnotherProgramFallsThroughToTheList) {
  struct {
    const char* what;
    std::vector<ProcessTable::Row> rows;
    Ids ended;
  } const cases[] = {
      {"a copy runs without its window",
       {{10, "explorer.exe", "quavel.exe"}, {20, "quavel.exe"}},
       {20}},
      {"no copy runs at all", {{10, "explorer.exe", "quavel.exe"}, {20, "notepad.exe"}}, {}},
  };
  for (const auto& c : cases) {
    ProcessTable table(c.rows);
    EXPECT_EQ(StopRunningCopy("quavel.exe"), !c.ended.empty()) << c.what;
    EXPECT_EQ(table.ended, c.ended) << c.what;
  }
}

TEST(StopRunningCopy, TwoCopiesEndOnlyTheFirstInTheSystemsOrder) {
  ProcessTable table({{10, "explorer.exe"}, {40, "quavel.exe"}, {12, "quavel.exe"}, {50, "notepad.exe"}});
  EXPECT_TRUE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(table.ended, Ids{40});
  EXPECT_EQ(table.visited, (Ids{10, 40})) << "the walk stops at the first copy";
}

TEST(StopRunningCopy, NoCopyOrNoSnapshotGivesFalse) {
  ProcessTable none({{10, "explorer.exe"}, {20, "quavel.exe.bak"}, {30, "quavel.ex"}});
  EXPECT_FALSE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(none.endRequests, 0);

  ProcessTable blind({{20, "quavel.exe", "quavel.exe"}});
  blind.snapshotAvailable = false;
  EXPECT_FALSE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(blind.endRequests, 0) << "a window's owner is not ended unchecked";
}

TEST(StopRunningCopy, NameDifferingOnlyInLatinCaseMatches) {
  ProcessTable table({{10, "explorer.exe"}, {20, "QUAVEL.EXE"}});
  EXPECT_TRUE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(table.ended, Ids{20});
}

TEST(StopRunningCopy, ALetterBeyondAsciiKeepsItsCase) {
  // "Ä" and "ä" are two different letters: only A to Z fold.
  ProcessTable table({{20, "\xC3\x84.exe"}});
  EXPECT_FALSE(StopRunningCopy("\xC3\xA4.exe"));
  EXPECT_EQ(table.endRequests, 0);
  EXPECT_TRUE(StopRunningCopy("\xC3\x84.EXE"));
  EXPECT_EQ(table.ended, Ids{20});
}

TEST(StopRunningCopy, ProcessThatCannotBeOpenedGivesFalseAndNothingElse) {
  ProcessTable table({{20, "quavel.exe", "quavel.exe", false}, {30, "quavel.exe"}});
  EXPECT_FALSE(StopRunningCopy("quavel.exe"));
  EXPECT_EQ(table.endRequests, 1) << "no second copy is tried";
  EXPECT_TRUE(table.ended.empty());
}

TEST(StopRunningCopy, CreatedHandlerStopsTheMainProgram) {
  ProcessTable table({{10, "explorer.exe"}, {20, "Quavel.exe"}});
  OnCreatedInstallerWindow();
  EXPECT_EQ(table.ended, Ids{20});
}

TEST(ProcessName, FoldsOnlyTheLatinLettersAToZ) {
  struct {
    const char* a;
    const char* b;
    bool same;
  } const cases[] = {
      {"quavel.exe", "quavel.exe", true},
      {"quavel.exe", "QUAVEL.EXE", true},
      {"QuAvEl.ExE", "qUaVeL.eXe", true},
      {"quavel.exe", "quavel.exe ", false},
      {"quavel.exe", "quavel.ex", false},
      {"", nullptr, true},
      {"a", nullptr, false},
      // The ends of the letters, and what stands just outside them: "@" and "`", "[" and
      // "{" stay apart.
      {"A", "a", true},
      {"Z", "z", true},
      {"@", "`", false},
      {"[", "{", false},
      {"@[", "`{", false},
      // Letters beyond ASCII keep their case: "Ä" and "ä" are two names.
      {"\xC3\x84.exe", "\xC3\xA4.exe", false},
      {"J\xC3\xB6rg.exe", "j\xC3\xB6RG.EXE", true},
      // Letters right after a multi-byte character still fold.
      {"鹭汀浏览器.exe", "鹭汀浏览器.EXE", true},
      {"\xF0\x9F\x98\x80q", "\xF0\x9F\x98\x80Q", true},
      {"설치.exe", "설치.EXE", true},
      // Characters that differ in one byte of their trail.
      {"\xE9\xB9\xAD", "\xE9\xB9\x8D", false},
      // A lone surrogate as the system's list gives it: the same bytes, the same name.
      {"a\xED\xA0\x80.exe", "A\xED\xA0\x80.EXE", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameProcessName(c.a, c.b), c.same) << (c.a ? c.a : "(absent)") << " / " << (c.b ? c.b : "(absent)");
    EXPECT_EQ(SameProcessName(c.b, c.a), c.same) << "reversed";
  }
}

TEST(ProcessName, ANameCutInsideACharacterEndsAtItsZero) {
  // What lies past the zeros differs: a comparison that went on past them would tell.
  const std::string a("a\xE9\0x", 4), b("A\xE9\0y", 4);
  EXPECT_TRUE(SameProcessName(a.c_str(), b.c_str()));
  EXPECT_TRUE(SameProcessName(b.c_str(), a.c_str()));
}
