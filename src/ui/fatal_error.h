// The one way out for a condition the program cannot recover from.
#pragma once

[[noreturn]] void ReportFatalError(const char* message);
