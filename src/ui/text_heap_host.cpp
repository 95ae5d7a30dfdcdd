#include <cstdlib>

#include "ui/text_heap.h"

// Bounds of the executable's image, defined by the GNU linker.
extern "C" const char __executable_start[];
extern "C" const char _end[];

void* TextHeapAllocate(std::size_t bytes) { return std::malloc(bytes); }
void TextHeapFree(void* block) { std::free(block); }

bool IsInProgramImage(const void* address) {
  const char* p = static_cast<const char*>(address);
  return p >= __executable_start && p < _end;
}
