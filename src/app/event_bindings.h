// Which handler answers which event: one table, in one place.
#pragma once
#include "ui/controls.h"

using Handler = void (*)();

struct EventBinding {
  WindowNumber window;
  ControlNumber control;
  Event event;
  Handler handler;
};

extern const EventBinding kEventBindings[];
extern const int kEventBindingCount;

// The handler bound to an event, or null.
Handler FindHandler(WindowNumber window, ControlNumber control, Event event);
