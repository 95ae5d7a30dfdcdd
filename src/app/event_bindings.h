// Which handler answers which event: one table, in one place.
#pragma once
#include "ui/events.h"

extern const EventTable kEventTable;

// Puts this table behind event delivery.
void BindEventBindings();
