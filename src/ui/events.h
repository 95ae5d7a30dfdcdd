// Event delivery: the window (real or in-memory) calls this for every event it raises.
// The binding table that answers it lives with the program entry.
#pragma once
#include "ui/controls.h"

void RaiseEvent(WindowNumber window, ControlNumber control, Event event);
