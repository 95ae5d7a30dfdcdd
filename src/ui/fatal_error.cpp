/*
 * Passes a fatal message to the bound report, then ends the process without running destructors or
 * atexit handlers.
 */
#include "ui/fatal_error.h"

#include <cstdlib>

namespace {
FatalReport bound = nullptr;
}  // namespace

void BindFatalReport(FatalReport report) { bound = report; }

void ReportFatalError(const char* message) {
  if (bound != nullptr) bound(message);
  std::_Exit(-1);
}

void ReportMissingControl() { ReportFatalError("内部错误：操作的控件不存在。"); }
