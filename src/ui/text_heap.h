// Where texts live: the process's default heap on Windows, the C heap on the host.
// Bound at start-up, so that the texts need nothing from the platform below them.
#pragma once
#include <cstddef>

#include "ui/seam.h"

class TextHeap {
 public:
  // Null when the heap cannot supply the bytes.
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void Free(void* block) = 0;
  // Whether the address lies in the program's own image (its constant data among it).
  virtual bool InProgramImage(const void* address) = 0;

 protected:
  ~TextHeap() = default;
};

// The heap that texts come from and go back to is bound as Seam<TextHeap>. Unbound, no
// text can be allocated and a release does nothing.

// The real one: text_heap_win32.cpp on Windows, text_heap_host.cpp on the host.
TextHeap& SystemTextHeap();
