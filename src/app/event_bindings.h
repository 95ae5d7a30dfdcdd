// Which handler answers which event: one table, in one place.
#pragma once
#include "ui/events.h"

extern const EventBinding kEventBindings[];
extern const int kEventBindingCount;

// Puts this table behind event delivery.
void BindEventBindings();
