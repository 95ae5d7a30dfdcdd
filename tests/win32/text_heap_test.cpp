// The process's default heap as the text heap: what it hands out lies outside the image,
// and what the image holds is never given back to it.
#include "ui/text_heap.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {
const char kConstant[] = "完成";
}  // namespace

TEST(TextHeap, TheImageIsWhereTheLoaderMappedItAndHeapBlocksLieOutside) {
  TextHeap& heap = SystemTextHeap();
  const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const unsigned char* end = base + headers->OptionalHeader.SizeOfImage;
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
