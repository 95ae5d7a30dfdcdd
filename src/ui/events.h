// Event delivery: the window (real or in-memory) calls RaiseEvent for every event it
// raises, and the handler bound to that event runs at once.
#pragma once
#include "ui/controls.h"

using Handler = void (*)();

struct EventBinding {
  WindowNumber window;
  ControlNumber control;
  Event event;
  Handler handler;
};

// Binds the table of handlers; until then no event has one. The program's table lives
// with the program entry.
void BindEventTable(const EventBinding* bindings, int count);

void RaiseEvent(WindowNumber window, ControlNumber control, Event event);
