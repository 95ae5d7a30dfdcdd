#include "install/decoded_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/compressed_fixture.h"

namespace {
using namespace support;

const char* const kInputs[] = {"empty", "one_byte", "code_page", "incompressible", "code_across_pieces"};
constexpr std::size_t kPieceLimit = std::size_t{1} << 20;

// Every piece of the record's content up to its end or its first failure.
struct Decoded {
  std::vector<std::string> pieces;
  FileError result = kFileDone;
  std::string Joined() const {
    std::string all;
    for (const std::string& piece : pieces) all += piece;
    return all;
  }
};

Decoded Decode(const std::string& record, std::uint32_t checksum) {
  // A named local, because the sequence given to the content points into these bytes and they must
  // outlive every Next.
  const std::string stored = StoredBytes(record);
  DecodedContent content{Sequence(stored), RecordWord(record, 1), checksum};
  Decoded decoded;
  for (ByteSequence piece{nullptr, 0};;) {
    decoded.result = content.Next(piece);
    // Success with an empty piece means the end; a failure also stops the loop and stays in
    // result.
    if (decoded.result != kFileDone || piece.length == 0) break;
    decoded.pieces.push_back(Bytes(piece));
  }
  return decoded;
}

TEST(DecodedContent, GivesBackEachInputByteForByteInPiecesOfAtMostOneMebibyte) {
  for (const char* name : kInputs) {
    SCOPED_TRACE(name);
    const CompressedFixture fixture = LoadCompressedFixture(name);
    // At least 12 + 2 + 4 = 18 bytes. StoredBytes subtracts 16 from the size, which would wrap
    // around on a shorter record.
    ASSERT_GE(fixture.record.size(), kCompressedHeader + 2 + 4);
    EXPECT_EQ(RecordWord(fixture.record, 0), 2u);
    EXPECT_EQ(RecordWord(fixture.record, 1), fixture.original.size());
    EXPECT_TRUE(Intact(fixture.AsPayload()));

    const Decoded decoded = Decode(fixture.record, fixture.AsPayload().checksum);
    EXPECT_EQ(decoded.result, kFileDone);
    EXPECT_TRUE(decoded.Joined() == fixture.original) << decoded.Joined().size() << " bytes";
    for (const std::string& piece : decoded.pieces) {
      EXPECT_FALSE(piece.empty());
      EXPECT_LE(piece.size(), kPieceLimit);
    }
  }
}

// After the end, and after a failure, each further call gives the same answer.
TEST(DecodedContent, KeepsGivingItsLastAnswer) {
  const CompressedFixture fixture = LoadCompressedFixture("code_page");
  const std::string stored = StoredBytes(fixture.record);
  // Flipping the lowest bit gives a checksum that is sure to differ from the right one.
  for (std::uint32_t checksum : {fixture.AsPayload().checksum, fixture.AsPayload().checksum ^ 1u}) {
    DecodedContent content{Sequence(stored), RecordWord(fixture.record, 1), checksum};
    ByteSequence piece{nullptr, 0};
    // Even with the wrong checksum the whole content comes out first; only the following call
    // reports the damage.
    ASSERT_EQ(content.Next(piece), kFileDone);
    ASSERT_EQ(piece.length, fixture.original.size());
    const FileError end = content.Next(piece);
    EXPECT_EQ(end, checksum == fixture.AsPayload().checksum ? kFileDone : kPayloadDamaged);
    for (int again = 0; again < 2; ++again) {
      EXPECT_EQ(content.Next(piece), end);
      EXPECT_EQ(piece.length, 0u);
    }
  }
}

// Each way a content can fail, and what it gives from then on: the same answer with an
// empty piece, never a piece decoded after the failure.
TEST(DecodedContent, AfterAFailureEachCallGivesTheSameAndNoPiece) {
  const CompressedFixture fixture = LoadCompressedFixture("code_across_pieces");
  const std::string stored = StoredBytes(fixture.record);
  const std::uint32_t length = RecordWord(fixture.record, 1), checksum = fixture.AsPayload().checksum;
  std::string damaged = stored, unknownDictionary = stored;
  damaged[damaged.size() / 2] ^= 0x10;
  unknownDictionary[0] = 41;
  struct {
    const char* what;
    ByteSequence stored;
    std::uint32_t length;
    bool failsFirst;  // before any piece is given
  } const cases[] = {
      // Stored bytes follow the record's words, but it says there are none.
      {"no stored bytes", {Sequence(stored).bytes, 0}, length, true},
      {"a dictionary property no decoder has", Sequence(unknownDictionary), length, true},
      {"the stream damaged in its middle", Sequence(damaged), length, false},
      {"an original length one byte short", Sequence(stored), length - 1, false},
      {"an original length one byte long", Sequence(stored), length + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedContent content{c.stored, c.length, checksum};
    ByteSequence piece{nullptr, 0};
    FileError failure = kFileDone;
    int pieces = 0;
    while ((failure = content.Next(piece)) == kFileDone && piece.length != 0) ++pieces;
    EXPECT_EQ(failure, kPayloadDamaged);
    if (c.failsFirst) {
      EXPECT_EQ(pieces, 0);
    }
    EXPECT_EQ(piece.length, 0u);
    for (int again = 0; again < 2; ++again) {
      piece = {reinterpret_cast<const unsigned char*>("x"), 1};
      EXPECT_EQ(content.Next(piece), failure);
      EXPECT_EQ(piece.length, 0u);
    }
  }
}

// The build gives each record the smallest dictionary that holds the program, up to
// 64 MiB: any other property byte, smaller, larger (up to the 4 GiB of 40) or beyond
// what LZMA2 defines, is damage, found before the decoder asks for any memory.
TEST(DecodedContent, AnyDictionaryPropertyButTheBuildsIsDamage) {
  const CompressedFixture fixture = LoadCompressedFixture("code_across_pieces");
  const std::string stored = StoredBytes(fixture.record);
  const unsigned char built = static_cast<unsigned char>(stored[0]);
  for (unsigned property = 0; property <= 0xFF; ++property) {
    if (property == built) continue;
    SCOPED_TRACE(property);
    std::string other = stored;
    other[0] = static_cast<char>(property);
    DecodedContent content{Sequence(other), RecordWord(fixture.record, 1), fixture.AsPayload().checksum};
    ByteSequence piece{nullptr, 0};
    EXPECT_EQ(content.Next(piece), kPayloadDamaged);
    EXPECT_EQ(piece.length, 0u);
  }
}

}  // namespace
