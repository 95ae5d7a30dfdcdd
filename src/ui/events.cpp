/*
 * Looks up a raised event in the bound table by window, control and event, and calls its handler;
 * an event without one is dropped.
 */
#include "ui/events.h"

namespace {
const EventBinding* table = nullptr;
int tableLength = 0;

Handler FindHandler(WindowNumber window, ControlNumber control, Event event) {
  // The first match wins, so a later duplicate row never runs.
  for (int i = 0; i < tableLength; ++i) {
    const EventBinding& b = table[i];
    if (b.window == window && b.control == control && b.event == event) return b.handler;
  }
  return nullptr;
}
}  // namespace

void BindEventTable(const EventBinding* bindings, int count) {
  // The table is not copied and must outlive its binding.
  table = bindings;
  tableLength = bindings == nullptr ? 0 : count;
}

// Handlers run directly, inside the handling of whatever raised the event.
void RaiseEvent(WindowNumber window, ControlNumber control, Event event) {
  if (Handler handler = FindHandler(window, control, event)) handler();
}
