#include "text_release_probe.h"

#include <map>

// The linker's names for TextHeapFree(void*) under --wrap: the mangled name, prefixed.
extern "C" void __real__Z12TextHeapFreePv(void* block);

namespace {
std::map<const void*, int>& Releases() {
  static std::map<const void*, int> releases;
  return releases;
}
}  // namespace

extern "C" void __wrap__Z12TextHeapFreePv(void* block) {
  ++Releases()[block];
  __real__Z12TextHeapFreePv(block);
}

int TimesReleased(const void* block) {
  auto found = Releases().find(block);
  return found == Releases().end() ? 0 : found->second;
}
