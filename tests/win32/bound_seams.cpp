// The Windows tests run on the real platform with the program's own event table, bound
// before any test as the installer binds them at start-up.
#include "app/event_bindings.h"
#include "app/seams.h"

namespace {
const bool bound = [] {
  BindPlatformSeams();
  BindEventBindings();
  return true;
}();
}  // namespace
