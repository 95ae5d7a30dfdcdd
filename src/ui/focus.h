// Where Tab and Shift+Tab move the focus, and where it lands when the window is
// activated with nothing remembered.
#pragma once
#include "ui/controls.h"

struct TabStop {
  ControlNumber control;
  int tabOrder;
  bool eligible;  // shown, enabled, a tab stop and of a kind that takes the focus
};

// The next eligible stop after `current` in tab order (before it when `backward`),
// wrapping at both ends; 0 when none is eligible. A `current` that is not a stop
// counts as standing before the first.
ControlNumber NextTabStop(const TabStop* stops, int count, ControlNumber current, bool backward);
// The eligible stop with the lowest tab order; 0 when none is eligible.
ControlNumber FirstTabStop(const TabStop* stops, int count);
