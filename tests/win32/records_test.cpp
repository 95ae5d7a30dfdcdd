// Payload records as the 32-bit program reads them, where a length counted past a short
// record's extent wraps around to a word it holds.
#include <gtest/gtest.h>

#include <cstdint>

#include "install/payloads.h"
#include "support/scoped_bindings.h"

namespace {

Payload Extent(const std::uint32_t* words, std::size_t length) {
  return {{reinterpret_cast<const unsigned char*>(words), length}, 0};
}

// Each record's words, read without regard to its extent, would claim it whole with
// 4 GiB of bytes after it: the extent alone says it is too short.
TEST(Records, AnExtentTooShortForItsWordsIsNoRecordWhatTheWordsSay) {
  support::BoundFileSystem none{nullptr};  // a record taken for one would reach no disk
  // A stored record of 4 bytes, followed by the word 4 - 8: as a length, what is left.
  const std::uint32_t stored[] = {1, 0xFFFFFFFCu};
  EXPECT_FALSE(Intact(Extent(stored, 4)));
  EXPECT_EQ(WritePayload("C:\\x", Extent(stored, 4)), kPayloadDamaged);

  // A compressed record of 12 bytes whose stored length is 12 - 16 and whose last word is
  // the CRC-32 of the 8 bytes before it (its original length chosen to make it so).
  const std::uint32_t compressed[] = {2, 0xC250E4EAu, 0xFFFFFFFCu};
  ASSERT_EQ(Checksum({reinterpret_cast<const unsigned char*>(compressed), 8}), compressed[2]);
  EXPECT_FALSE(Intact(Extent(compressed, 12)));
  EXPECT_EQ(WritePayload("C:\\x", Extent(compressed, 12)), kPayloadDamaged);
}

}  // namespace
