#include <windows.h>

#include "ui/text_heap.h"

void* TextHeapAllocate(std::size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes); }

void TextHeapFree(void* block) { HeapFree(GetProcessHeap(), 0, block); }

// Constant texts lie in the image that the loader mapped; heap blocks never do.
bool IsInProgramImage(const void* address) {
  static const unsigned char* base = nullptr;
  static DWORD size = 0;
  if (base == nullptr) {
    base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    size = nt->OptionalHeader.SizeOfImage;
  }
  auto p = static_cast<const unsigned char*>(address);
  return p >= base && p < base + size;
}
