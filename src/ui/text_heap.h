// Where texts live: the process's default heap on Windows, the C heap on the host.
#pragma once
#include <cstddef>

// Null when the heap cannot supply the bytes.
void* TextHeapAllocate(std::size_t bytes);
void TextHeapFree(void* block);
// Whether the address lies in the program's own image (its constant data among it).
bool IsInProgramImage(const void* address);
