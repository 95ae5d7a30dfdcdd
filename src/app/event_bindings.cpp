#include "app/event_bindings.h"

#include "install/installation.h"
#include "install/stop_running_copy.h"
#include "wizard/directory_choice.h"
#include "wizard/navigation.h"

namespace {
const EventBinding kEventBindings[] = {
    {InstallerWindow, WindowItself, Event::Created, OnCreatedInstallerWindow},
    {InstallerWindow, 按钮1, Event::Click, OnClick按钮1},
    {InstallerWindow, 按钮2, Event::Click, OnClick按钮2},
    {InstallerWindow, 按钮3, Event::Click, OnClick按钮3},
    {InstallerWindow, 按钮5, Event::Click, OnClick按钮5},
    {InstallerWindow, 按钮7, Event::Click, OnClick按钮7},
    {InstallerWindow, 按钮8, Event::Click, OnClick按钮8},
    {InstallerWindow, 选择框1, Event::Click, OnClick选择框1},
    {InstallerWindow, 按钮4, Event::Click, OnClick按钮4},
    {InstallerWindow, 按钮6, Event::Click, OnClick按钮6},
    {InstallerWindow, 编辑框3, Event::TextChanged, OnTextChanged编辑框3},
};
}  // namespace

const EventTable kEventTable = {kEventBindings, sizeof kEventBindings / sizeof kEventBindings[0]};

void BindEventBindings() { Seam<const EventTable>::Bind(&kEventTable); }
