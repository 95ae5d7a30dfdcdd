/*
 * Serves texts from the process's default heap and tells constants from heap blocks by address.
 * The bounds of the executable come from its own PE headers, read on the first query and then kept
 * in the single static object.
 */
#include <windows.h>

#include "ui/text_heap.h"

namespace {
class ProcessHeap final : public TextHeap {
 public:
  void* Allocate(std::size_t bytes) override { return HeapAlloc(GetProcessHeap(), 0, bytes); }
  void Free(void* block) override { HeapFree(GetProcessHeap(), 0, block); }

  // Constant texts lie in the image that the loader mapped; heap blocks never do.
  bool InProgramImage(const void* address) override {
    // e_lfanew is the offset from the DOS header to the NT headers, which hold the mapped size.
    if (base_ == nullptr) {
      base_ = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
      auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base_);
      auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base_ + dos->e_lfanew);
      size_ = nt->OptionalHeader.SizeOfImage;
    }
    auto p = static_cast<const unsigned char*>(address);
    return p >= base_ && p < base_ + size_;
  }

 private:
  const unsigned char* base_ = nullptr;
  DWORD size_ = 0;
};
}  // namespace

TextHeap& SystemTextHeap() {
  static ProcessHeap heap;
  return heap;
}
