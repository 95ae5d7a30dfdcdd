// The one way out for a condition the program cannot recover from.
#pragma once
#include "ui/seam.h"

[[noreturn]] void ReportFatalError(const char* message);
// An operation named a control that the window does not have.
[[noreturn]] void ReportMissingControl();

// What the program does with such a condition: says so and ends the process. Bound at
// start-up as Seam<FatalReport>; unbound, or should the bound one return, the process
// just ends with -1.
using FatalReport = void(const char* message);
