/*
 * Finds where Tab goes by scanning an unsorted list for the nearest tab order beyond the current
 * one, and for the far end to wrap to.
 */
#include "ui/focus.h"

#include <climits>

ControlNumber FirstTabStop(const TabStop* stops, int count) {
  return NextTabStop(stops, count, 0, false);
}

ControlNumber NextTabStop(const TabStop* stops, int count, ControlNumber current, bool backward) {
  int from = backward ? INT_MAX : INT_MIN;
  // Ineligible stops count here too, so a control that has just been disabled still marks the
  // place to go on from.
  for (int i = 0; i < count; ++i)
    if (stops[i].control == current) from = stops[i].tabOrder;

  // Nearest eligible stop beyond `from` in the direction of travel, else the far end.
  const TabStop* beyond = nullptr;
  const TabStop* wrap = nullptr;
  for (int i = 0; i < count; ++i) {
    const TabStop& s = stops[i];
    if (!s.eligible) continue;
    bool ahead = backward ? s.tabOrder < from : s.tabOrder > from;
    if (ahead && (beyond == nullptr || (backward ? s.tabOrder > beyond->tabOrder : s.tabOrder < beyond->tabOrder)))
      beyond = &s;
    if (wrap == nullptr || (backward ? s.tabOrder > wrap->tabOrder : s.tabOrder < wrap->tabOrder)) wrap = &s;
  }
  // With eligible orders 1, 3 and 4, going forward from 4 finds nothing beyond and wraps to 1.
  const TabStop* next = beyond != nullptr ? beyond : wrap;
  return next == nullptr ? 0 : next->control;
}
