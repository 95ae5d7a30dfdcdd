// Event delivery: the window (real or in-memory) calls RaiseEvent for every event it
// raises, and the handler bound to that event runs at once.
#pragma once
#include "ui/controls.h"
#include "ui/seam.h"

using Handler = void (*)();

struct EventBinding {
  WindowNumber window;
  ControlNumber control;
  Event event;
  Handler handler;
};

// The handlers, bound as Seam<const EventTable>; unbound, no event has one. The
// program's table lives with the program entry.
struct EventTable {
  const EventBinding* bindings;
  int count;
};

void RaiseEvent(WindowNumber window, ControlNumber control, Event event);
