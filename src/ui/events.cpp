#include "ui/events.h"

namespace {
Handler FindHandler(WindowNumber window, ControlNumber control, Event event) {
  const EventTable* table = Seam<const EventTable>::Bound();
  for (int i = 0; table != nullptr && i < table->count; ++i) {
    const EventBinding& b = table->bindings[i];
    if (b.window == window && b.control == control && b.event == event) return b.handler;
  }
  return nullptr;
}
}  // namespace

// Handlers run directly, inside the handling of whatever raised the event.
void RaiseEvent(WindowNumber window, ControlNumber control, Event event) {
  if (Handler handler = FindHandler(window, control, event)) handler();
}
