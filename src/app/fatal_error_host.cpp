#include <cstdio>
#include <cstdlib>

#include "ui/fatal_error.h"

// Off Windows there is no message box: the message goes to the error stream.
void ReportFatalError(const char* message) {
  std::fputs(message, stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::_Exit(255);
}
