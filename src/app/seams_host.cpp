#include <cstdio>
#include <cstdlib>

#include "app/seams.h"
#include "ui/fatal_error.h"
#include "ui/text_heap.h"

namespace {
// Off Windows there is no message box: the message goes to the error stream.
void WriteFatalErrorAndEnd(const char* message) {
  std::fputs(message, stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::_Exit(255);
}
}  // namespace

// The host has no file system, picker or processes for the handlers: tests bind their own.
void BindPlatformSeams() {
  Seam<TextHeap>::Bind(&SystemTextHeap());
  Seam<FatalReport>::Bind(WriteFatalErrorAndEnd);
}
