#include "ui/fatal_error.h"

#include <cstdlib>

void ReportFatalError(const char* message) {
  if (FatalReport* report = Seam<FatalReport>::Bound()) report(message);
  std::_Exit(-1);
}

void ReportMissingControl() { ReportFatalError("内部错误：操作的控件不存在。"); }
