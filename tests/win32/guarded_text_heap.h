// The text heap of the Windows ring: each text ends where a page that nothing may touch
// begins, so that a write (or a read) one byte past a text's room stops the test at that
// access, as the address sanitizer stops the host ring's. bound_seams.cpp binds it in
// place of the process's heap, for every test of the ring.
#pragma once
#include "ui/text_heap.h"

TextHeap& GuardedTextHeap();
