// The table that binds events to handlers, held against the layout and the description
// of the window: the layout itself checks its own rows when it compiles (layout.cpp).
#include "app/event_bindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "install/process_operations.h"
#include "support/scoped_bindings.h"
#include "ui/layout.h"
#include "ui/model.h"
#include "wizard/folder_picker.h"

namespace {

bool IsWindowEvent(Event event) {
  return event == Event::Created || event == Event::CloseQuery || event == Event::AboutToBeDestroyed ||
         event == Event::Moved || event == Event::Resized;
}

// Which kinds raise which control events: the clicks of buttons and of the check box,
// the text change of an edit box. Labels, the picture box, the bar and the container
// raise none.
bool KindRaises(ControlKind kind, Event event) {
  switch (event) {
    case Event::Click: return kind == ControlKind::Button || kind == ControlKind::CheckBox;
    case Event::TextChanged: return kind == ControlKind::EditBox;
    default: return false;
  }
}

const ControlRow* RowOf(ControlNumber number) {
  for (const ControlRow& row : kControls)
    if (row.number == number) return &row;
  return nullptr;
}

}  // namespace

TEST(EventBindings, EachNamesAControlThatRaisesItsEventAndAHandler) {
  ASSERT_GT(kEventTable.count, 0);
  for (int i = 0; i < kEventTable.count; ++i) {
    const EventBinding& b = kEventTable.bindings[i];
    SCOPED_TRACE(testing::Message() << "binding " << i << ": control " << b.control << ", event "
                                    << static_cast<unsigned>(b.event));
    EXPECT_EQ(b.window, InstallerWindow);
    EXPECT_NE(b.handler, nullptr);
    if (b.control == WindowItself) {
      EXPECT_TRUE(IsWindowEvent(b.event)) << "the window raises only window events";
      continue;
    }
    const ControlRow* row = RowOf(b.control);
    ASSERT_NE(row, nullptr) << "no such control in the layout";
    EXPECT_TRUE(KindRaises(row->kind, b.event)) << "that kind of control never raises this event";
  }
}

namespace {
// A running copy of the main program, its window and nothing else: what the created
// event's handler looks at, and the end it asks for.
class OneRunningCopy final : public ProcessOperations {
 public:
  ProcessId FindWindowOwner(const char* title) override { return std::string(title) == "quavel.exe" ? 7 : 0; }
  bool WalkProcesses(ProcessVisitor& visitor) override {
    visitor.Visit(7, "quavel.exe");
    return true;
  }
  bool EndProcess(ProcessId id, std::uint32_t) override {
    ended.push_back(id);
    return true;
  }
  std::vector<ProcessId> ended;
};

// Hands out one folder, as the person who picks it.
class PickedFolder final : public FolderPicker {
 public:
  Text Browse(const char*, bool) override { return CopyText("D:\\选定", std::strlen("D:\\选定")); }
};

// The window and the system as a person finds them, each event raised as the person
// raises it: a click or typing on a shown control, the created event by the window.
struct World {
  InMemoryWindow window;
  OneRunningCopy processes;
  PickedFolder picker;
  support::BoundWindow boundWindow{window};
  support::BoundProcesses boundProcesses{processes};
  support::BoundFolderPicker boundPicker{picker};
  // No file system: each step of an installation fails, and says so in the log.
  support::BoundFileSystem noDisk{nullptr};
  std::size_t callsBefore = 0;  // the window's calls before the event

  void Raise(ControlNumber control, Event event) {
    callsBefore = window.Calls().size();
    if (event == Event::Created) RaiseEvent(InstallerWindow, control, event);
    if (event == Event::Click) window.Click(control);
    if (event == Event::TextChanged) window.Type(control, "typed");
  }
};

// Each event the description binds, with what its handler visibly does when raised
// where its control shows: written from the description, so that two handlers swapped,
// or one bound to another control, show.
struct Effect {
  const char* what;
  ControlNumber control;
  Event event;
  Page page;                            // where the control is when the event is raised
  std::function<void(World&)> arrange;  // beyond the page
  std::function<bool(const World&)> shows;
};

bool OnPage(const World& w, Page page) { return w.window.Exists() && w.window.CurrentPage() == page; }

const Effect kEffects[] = {
    {"created ends the running copy", WindowItself, Event::Created, kWelcomePage, [](World&) {},
     [](const World& w) { return w.processes.ended == std::vector<ProcessId>{7}; }},
    {"Next on the welcome page", 按钮1, Event::Click, kWelcomePage, [](World&) {},
     [](const World& w) { return OnPage(w, kStatementPage); }},
    {"the agreement box ticked enables Next", 选择框1, Event::Click, kStatementPage, [](World&) {},
     [](const World& w) { return w.window.Ticked(选择框1) && !w.window.Disabled(按钮2); }},
    {"the agreement box cleared disables Next", 选择框1, Event::Click, kStatementPage,
     [](World& w) { w.window.Click(选择框1); },
     [](const World& w) { return !w.window.Ticked(选择框1) && w.window.Disabled(按钮2); }},
    {"Back on the statement page", 按钮3, Event::Click, kStatementPage, [](World&) {},
     [](const World& w) { return OnPage(w, kWelcomePage); }},
    {"Next on the statement page", 按钮2, Event::Click, kStatementPage, [](World& w) { w.window.Click(选择框1); },
     [](const World& w) { return OnPage(w, kDirectoryPage); }},
    {"browse puts the picked folder in the box", 按钮4, Event::Click, kDirectoryPage, [](World&) {},
     [](const World& w) { return OnPage(w, kDirectoryPage) && w.window.Content(编辑框2) == "D:\\选定"; }},
    {"Back on the directory page", 按钮5, Event::Click, kDirectoryPage, [](World&) {},
     [](const World& w) { return OnPage(w, kStatementPage); }},
    {"Next on the directory page installs", 按钮6, Event::Click, kDirectoryPage, [](World&) {},
     [](const World& w) {
       return OnPage(w, kInstallPage) && w.window.Position(进度条1) == 100 && !w.window.Content(编辑框3).empty();
     }},
    {"Next after the installation", 按钮7, Event::Click, kInstallPage,
     [](World&) { SetDisabled(InstallerWindow, 按钮7, 0); }, [](const World& w) { return OnPage(w, kFinishPage); }},
    {"Finish asks for the window's end", 按钮8, Event::Click, kFinishPage, [](World&) {},
     [](const World& w) { return w.window.Exists() && w.window.PendingDestruction(); }},
    {"the log's change does nothing", 编辑框3, Event::TextChanged, kInstallPage, [](World&) {},
     [](const World& w) { return OnPage(w, kInstallPage) && w.window.Calls().size() == w.callsBefore; }},
};

}  // namespace

// Every binding is one the description gives, once; every one it gives is bound.
TEST(EventBindings, BindExactlyTheDescribedEventsEachOnce) {
  for (int i = 0; i < kEventTable.count; ++i) {
    const EventBinding& b = kEventTable.bindings[i];
    int described = 0, bound = 0;
    for (const Effect& e : kEffects) described += e.control == b.control && e.event == b.event;
    for (int j = 0; j < kEventTable.count; ++j)
      bound += kEventTable.bindings[j].control == b.control && kEventTable.bindings[j].event == b.event;
    EXPECT_GT(described, 0) << "not a described event: control " << b.control;
    EXPECT_EQ(bound, 1) << "bound more than once: control " << b.control;
  }
  for (const Effect& e : kEffects) {
    bool bound = false;
    for (int i = 0; i < kEventTable.count; ++i)
      bound |= kEventTable.bindings[i].control == e.control && kEventTable.bindings[i].event == e.event;
    EXPECT_TRUE(bound) << e.what;
  }
}

TEST(EventBindings, EachDoesWhatTheDescriptionSaysWhereItsControlShows) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.what);
    World world;
    SetCurrentPage(InstallerWindow, 选择夹1, e.page);
    e.arrange(world);
    if (e.control != WindowItself) {
      ASSERT_TRUE(world.window.Shown(e.control));
    }
    world.Raise(e.control, e.event);
    EXPECT_TRUE(e.shows(world));
  }
}
