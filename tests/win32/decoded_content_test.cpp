// The decoder's dictionary as the 32-bit program allocates it.
#include "install/decoded_content.h"

#include <gtest/gtest.h>

namespace {

// A dictionary larger than the address space is memory the program cannot have; a
// property byte no decoder knows is damage. Neither reads a byte of the stream.
TEST(DecodedContent, ADictionaryTooLargeForMemoryIsNotEnoughMemoryAndAnUnknownOneIsDamage) {
  const struct {
    const char* what;
    unsigned char property;
    FileError expected;
  } cases[] = {
      {"4 GiB less a byte, more than a 32-bit process has", 40, kNotEnoughMemory},
      {"the first property past the largest", 41, kPayloadDamaged},
      {"the highest byte", 0xFF, kPayloadDamaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned char stored[] = {c.property, 0x00};  // the property, then the stream's end
    DecodedContent content{{stored, sizeof stored}, 0xFFFFFFFFu, 0};
    for (int call = 0; call < 2; ++call) {
      ByteSequence piece{nullptr, 0};
      EXPECT_EQ(content.Next(piece), c.expected) << "call " << call;
      EXPECT_EQ(piece.length, 0u);
    }
  }
}

}  // namespace
