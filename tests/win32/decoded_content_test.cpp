// The decoder's dictionary as the 32-bit program allocates it.
#include "install/decoded_content.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t kLargestDictionary = std::uint32_t{64} << 20;

// While it lives, no free stretch of the address space is as long as the largest
// dictionary: each is reserved, and given back when it goes. What is left in the gaps
// serves the smaller allocations.
class AddressSpaceTaken {
 public:
  AddressSpaceTaken() {
    while (void* taken = VirtualAlloc(nullptr, kLargestDictionary, MEM_RESERVE, PAGE_NOACCESS)) reserved_.push_back(taken);
  }
  ~AddressSpaceTaken() {
    for (void* taken : reserved_) VirtualFree(taken, 0, MEM_RELEASE);
  }
  AddressSpaceTaken(const AddressSpaceTaken&) = delete;
  AddressSpaceTaken& operator=(const AddressSpaceTaken&) = delete;

 private:
  std::vector<void*> reserved_;
};

// A program of 64 MiB takes the largest dictionary the build gives. When the memory
// cannot hold it, the content says so, and not that the installer is damaged.
TEST(DecodedContent, ADictionaryTheMemoryCannotHoldIsNotEnoughMemory) {
  const unsigned char stored[] = {28, 0x00};  // the 64 MiB dictionary's property, then the stream's end
  FileError first, second;
  std::size_t pieces;
  {
    AddressSpaceTaken taken;
    DecodedContent content{{stored, sizeof stored}, kLargestDictionary, 0};
    ByteSequence piece{nullptr, 0};
    first = content.Next(piece);
    pieces = piece.length;
    second = content.Next(piece);
    pieces += piece.length;
  }
  EXPECT_EQ(first, kNotEnoughMemory);
  EXPECT_EQ(second, kNotEnoughMemory);
  EXPECT_EQ(pieces, 0u);

  // With the memory back, the same dictionary is had: the stream's end, decoded, is too
  // short for the program, which is damage.
  DecodedContent content{{stored, sizeof stored}, kLargestDictionary, 0};
  ByteSequence piece{nullptr, 0};
  EXPECT_EQ(content.Next(piece), kPayloadDamaged);
}

}  // namespace
