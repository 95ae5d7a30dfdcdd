// The Windows tests run on the real platform with the program's own event table, bound
// before any test as the installer binds them at start-up; only their texts come from
// the guarded heap, which stops a test at the first byte it touches past a text.
#include <windows.h>

#include <cstdio>

#include "app/event_bindings.h"
#include "app/seams.h"
#include "win32/guarded_text_heap.h"

namespace {
// A fault ends the test program at once, with the exception's code as its exit code:
// Wine would otherwise start its debugger, which waits with a dialog on the display
// until ctest's time runs out.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* fault) {
  std::fprintf(stderr, "unhandled exception 0x%08lX at %p\n", fault->ExceptionRecord->ExceptionCode,
               fault->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  return EXCEPTION_EXECUTE_HANDLER;
}

const bool bound = [] {
  SetUnhandledExceptionFilter(EndOnFault);
  BindPlatformSeams();
  Seam<TextHeap>::Bind(&GuardedTextHeap());
  BindEventBindings();
  return true;
}();
}  // namespace
