#include <cstdlib>

#include "ui/text_heap.h"

// Bounds of the executable's image, defined by the GNU linker.
extern "C" const char __executable_start[];
extern "C" const char _end[];

namespace {
class CHeap final : public TextHeap {
 public:
  void* Allocate(std::size_t bytes) override { return std::malloc(bytes); }
  void Free(void* block) override { std::free(block); }
  bool InProgramImage(const void* address) override {
    const char* p = static_cast<const char*>(address);
    return p >= __executable_start && p < _end;
  }
};
}  // namespace

TextHeap& SystemTextHeap() {
  static CHeap heap;
  return heap;
}
