#include "install/payloads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/file_bytes.h"
#include "ui/text_heap.h"

namespace {
using namespace support;

TEST(Payloads, EachRecordIsTheWordOneTheLengthAndTheBytesInReadOnlyData) {
  for (const std::uint32_t* record : {MainProgramImage, HomePageSettings}) {
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(record);
    // Little-endian words: 1, then the length of what follows.
    EXPECT_EQ(raw[0] | raw[1] << 8 | raw[2] << 16 | raw[3] << 24, 1);
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more moved up
    // by 24 does not fit a signed int.
    std::uint32_t length = raw[4] | raw[5] << 8 | raw[6] << 16 | std::uint32_t(raw[7]) << 24;
    ByteSequence data = RecordBytes(record);
    EXPECT_EQ(data.length, length);
    // The data is a view into the record, eight bytes in, and not a copy.
    EXPECT_EQ(data.bytes, raw + 8);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % 4, 0u);
    EXPECT_TRUE(SystemTextHeap().InProgramImage(record));
  }
}

TEST(Payloads, MainProgramImageIsTheSuppliedFileByteForByte) {
  std::string file = FileBytes(PAYLOAD_MAIN_PROGRAM_FILE);
  // Stops here on an empty result, so that two empty strings cannot pass as a match.
  ASSERT_FALSE(file.empty()) << PAYLOAD_MAIN_PROGRAM_FILE;
  EXPECT_EQ(Bytes(RecordBytes(MainProgramImage)), file);
}

TEST(Payloads, HomePageSettingsAreTwoGbkLinesEndedByCrLf) {
  const std::string host = PAYLOAD_HOME_PAGE_HOST;
  // "[主页设置]" and "主页=" in code page 936, spelled out so the compiler's charset is not trusted.
  const std::string expected = "[\xD6\xF7\xD2\xB3\xC9\xE8\xD6\xC3]\r\n\xD6\xF7\xD2\xB3=" + host + "\r\n";
  std::string settings = Bytes(RecordBytes(HomePageSettings));
  EXPECT_EQ(settings, expected);
  // The 19 fixed bytes are 12 for the first line (two brackets, four characters of two bytes, CR
  // LF) and 7 for the second (two characters, the equals sign, CR LF).
  EXPECT_EQ(settings.size(), 19 + host.size());
  EXPECT_EQ(settings.find('\0'), std::string::npos);
  EXPECT_EQ(settings.front(), '[');
  EXPECT_EQ(settings.substr(settings.size() - 2), "\r\n");
  // The text must not start with a UTF-8 byte order mark, as it is in code page 936.
  EXPECT_NE(settings.substr(0, 3), "\xEF\xBB\xBF");
}

// A stored record of `bytes`, laid out as the build lays it.
std::string StoredRecord(const std::string& bytes) {
  std::string record(8, '\0');
  record[0] = 1;
  // Low byte first: a length of 300, or 0x12C, gives 2C 01 00 00.
  for (std::size_t i = 0; i < 4; ++i) record[4 + i] = static_cast<char>(bytes.size() >> (8 * i));
  return record + bytes;
}

// The extent of each record is exactly its eight bytes of words plus the data, with no padding
// counted in.
TEST(Payloads, EachRecordEndsWhereItsBytesEnd) {
  for (Payload payload : {MainProgramPayload(), SettingsPayload()})
    EXPECT_EQ(payload.record.length, 8 + RecordBytes(reinterpret_cast<const std::uint32_t*>(payload.record.bytes)).length);
}

TEST(Payloads, EachChecksumIsTheCrc32OfItsBytesAndOneFlippedBitFailsIt) {
  // The standard check value of CRC-32.
  const std::string digits = StoredRecord("123456789");
  EXPECT_EQ(Checksum(Sequence("123456789")), 0xCBF43926u);
  // The checksum covers the data alone: the whole record is passed, yet the value is that of the
  // nine digits.
  EXPECT_TRUE(Intact({Sequence(digits), 0xCBF43926u}));
  EXPECT_FALSE(Intact({Sequence(digits), 0xCBF43927u}));
  EXPECT_TRUE(Intact({Sequence(StoredRecord("")), 0u}));

  for (Payload payload : {MainProgramPayload(), SettingsPayload()}) {
    EXPECT_TRUE(Intact(payload));
    std::string copy = Bytes(payload.record);
    // Probes the first data byte, the middle and the last. Each flip is undone afterwards, so one
    // bit is wrong at a time.
    for (std::size_t at : {std::size_t{8}, 8 + (copy.size() - 8) / 2, copy.size() - 1}) {
      copy[at] ^= 0x01;
      EXPECT_FALSE(Intact({Sequence(copy), payload.checksum})) << at;
      copy[at] ^= 0x01;
    }
  }
}

// Words that claim other bytes than the record holds, or a form this program does not
// know, are damage too: nothing is read beyond the record. Each case lies in a heap block
// of exactly its size, so that the sanitizer ring sees a read past its end.
TEST(Payloads, ARecordWhoseWordsDoNotFitItIsNotIntact) {
  const std::string record = StoredRecord("123456789");
  const std::string compressedWords("\2\0\0\0\x09\0\0\0\0\0\0\0\0\0\0", 15);
  struct {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"an unknown form", std::string(1, '\3') + record.substr(1)},
      {"a length one byte too long", record.substr(0, 4) + '\x0A' + record.substr(5)},
      {"a length one byte too short", record.substr(0, 4) + '\x08' + record.substr(5)},
      {"a length's highest byte flipped", record.substr(0, 7) + '\x80' + record.substr(8)},
      {"cut short", record.substr(0, record.size() - 1)},
      {"shorter than its words", record.substr(0, 7)},
      {"its form word alone", record.substr(0, 4)},
      {"a compressed record's first two words", compressedWords.substr(0, 8)},
      {"a compressed record cut inside its third word", compressedWords.substr(0, 11)},
      {"a compressed record's three words and no fourth", compressedWords.substr(0, 12)},
      {"a compressed record one byte short of its four words", compressedWords},
      {"nothing", ""},
  };
  for (const auto& c : cases) {
    const std::vector<unsigned char> block(c.bytes.begin(), c.bytes.end());
    const Payload payload{{block.data(), block.size()}, 0xCBF43926u};
    EXPECT_FALSE(Intact(payload)) << c.what;
    EXPECT_EQ(WritePayload("C:\\x", payload), kPayloadDamaged) << c.what;
  }
}

}  // namespace
