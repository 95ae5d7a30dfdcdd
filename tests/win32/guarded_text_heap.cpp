#include "win32/guarded_text_heap.h"

#include <windows.h>

#include <cstdint>

namespace {

std::size_t PageSize() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return system.dwPageSize;
}

// Each block in a reservation of its own: whole pages committed, the block at their end,
// then one page only reserved, which faults on any access. Slower than a heap and 64 KiB
// of address space a block, which the few texts alive at once can afford.
class GuardedHeap final : public TextHeap {
 public:
  void* Allocate(std::size_t bytes) override {
    if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
    const std::size_t committed = (bytes + page_ - 1) / page_ * page_;
    auto* base = static_cast<unsigned char*>(VirtualAlloc(nullptr, committed + page_, MEM_RESERVE, PAGE_NOACCESS));
    if (base == nullptr) return nullptr;
    if (VirtualAlloc(base, committed, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
      VirtualFree(base, 0, MEM_RELEASE);
      return nullptr;
    }
    return base + committed - bytes;
  }

  // A block begins in the first page of its reservation.
  void Free(void* block) override {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    VirtualFree(reinterpret_cast<void*>(address - address % page_), 0, MEM_RELEASE);
  }

  bool InProgramImage(const void* address) override { return SystemTextHeap().InProgramImage(address); }

 private:
  const std::size_t page_ = PageSize();
};

}  // namespace

TextHeap& GuardedTextHeap() {
  static GuardedHeap heap;
  return heap;
}
