// The process's default heap as the text heap: what it hands out lies outside the image,
// and what the image holds is never given back to it.
#include "ui/text_heap.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ui/text.h"
#include "win32/guarded_text_heap.h"

namespace {
const char kConstant[] = "完成";

// Where the system mapped the image that holds `address`, as its memory manager tells:
// from the mapping's base to the end of its last region, read not from the image's
// headers as the heap reads it.
struct Mapping {
  const unsigned char *base, *end;
  DWORD type;  // MEM_IMAGE for an image
};
Mapping MappingOf(const void* address) {
  MEMORY_BASIC_INFORMATION region = {};
  VirtualQuery(address, &region, sizeof region);
  const DWORD type = region.Type;
  const auto* base = static_cast<const unsigned char*>(region.AllocationBase);
  const unsigned char* end = base;
  while (VirtualQuery(end, &region, sizeof region) == sizeof region && region.AllocationBase == base &&
         region.State != MEM_FREE)
    end = static_cast<const unsigned char*>(region.BaseAddress) + region.RegionSize;
  return {base, end, type};
}
}  // namespace

TEST(TextHeap, TheImageIsWhereTheLoaderMappedItAndHeapBlocksLieOutside) {
  TextHeap& heap = SystemTextHeap();
  const auto [base, end, type] = MappingOf(kConstant);
  ASSERT_EQ(type, static_cast<DWORD>(MEM_IMAGE));
  ASSERT_GT(end, base);
  void* block = heap.Allocate(16);
  ASSERT_NE(block, nullptr);
  const struct {
    const char* what;
    const void* address;
    bool inImage;
  } cases[] = {
      {"a literal", "下一步", true},
      {"a constant array", kConstant, true},
      {"the image's first byte", base, true},
      {"the image's last byte", end - 1, true},
      {"the byte before the image", base - 1, false},
      {"the byte after the image", end, false},
      {"a heap block", block, false},
  };
  // Twice: the first answer takes the image's bounds, the second uses them.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) EXPECT_EQ(heap.InProgramImage(c.address), c.inImage) << c.what << ", round " << round;
  heap.Free(block);
}

// The ring's own heap, bound for every test: a text's last byte is the last of its pages,
// and the page after it is reserved only, so that touching it faults. From the sizes
// around a page's.
TEST(TextHeap, InTheTestsATextEndsWhereAPageThatNothingMayTouchBegins) {
  ASSERT_EQ(Seam<TextHeap>::Bound(), &GuardedTextHeap());
  for (std::size_t length : {0u, 1u, 4094u, 4095u, 4096u, 10000u}) {
    Text room = AllocateText(length);
    EXPECT_EQ(room[length], '\0') << length;
    MEMORY_BASIC_INFORMATION last = {}, after = {};
    VirtualQuery(room + length, &last, sizeof last);
    VirtualQuery(room + length + 1, &after, sizeof after);
    EXPECT_EQ(last.State, static_cast<DWORD>(MEM_COMMIT)) << length;
    EXPECT_EQ(last.Protect, static_cast<DWORD>(PAGE_READWRITE)) << length;
    EXPECT_EQ(after.State, static_cast<DWORD>(MEM_RESERVE)) << length;
    ReleaseText(room);
  }
}
