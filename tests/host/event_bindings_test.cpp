// The table that binds events to handlers, held against the layout and the description
// of the window: the layout itself checks its own rows when it compiles (layout.cpp).
#include "app/event_bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ui/layout.h"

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

TEST(EventBindings, BindAtMostOneHandlerToAnEventAndExactlyTheDescribedOnes) {
  using Key = std::tuple<WindowNumber, ControlNumber, Event>;
  std::set<Key> bound;
  for (int i = 0; i < kEventTable.count; ++i) {
    const EventBinding& b = kEventTable.bindings[i];
    EXPECT_TRUE(bound.insert({b.window, b.control, b.event}).second) << "bound twice: control " << b.control;
  }
  // The window's created event, the clicks of the eight buttons and of the agreement box,
  // and the log box's text change.
  std::set<Key> described = {{InstallerWindow, WindowItself, Event::Created},
                             {InstallerWindow, 选择框1, Event::Click},
                             {InstallerWindow, 编辑框3, Event::TextChanged}};
  for (ControlNumber button : {按钮1, 按钮2, 按钮3, 按钮4, 按钮5, 按钮6, 按钮7, 按钮8})
    described.insert({InstallerWindow, button, Event::Click});
  EXPECT_EQ(bound, described);
}
