#include "text_release_probe.h"

#include <map>

#include "app/event_bindings.h"
#include "app/seams.h"
#include "ui/text_heap.h"

namespace {
std::map<const void*, int>& Releases() {
  static std::map<const void*, int> releases;
  return releases;
}

// The host's heap, with each release counted on its way through.
class CountingHeap final : public TextHeap {
 public:
  void* Allocate(std::size_t bytes) override { return SystemTextHeap().Allocate(bytes); }
  void Free(void* block) override {
    ++Releases()[block];
    SystemTextHeap().Free(block);
  }
  bool InProgramImage(const void* address) override { return SystemTextHeap().InProgramImage(address); }
} probe;

// Bound before any test runs, as the program binds them at start-up.
const bool bound = [] {
  BindPlatformSeams();
  Seam<TextHeap>::Bind(&probe);
  BindEventBindings();
  return true;
}();
}  // namespace

int TimesReleased(const void* block) {
  auto found = Releases().find(block);
  return found == Releases().end() ? 0 : found->second;
}
