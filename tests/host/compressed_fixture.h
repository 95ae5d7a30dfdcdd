// An input of the decoder's tests and its record as the build's compressor made it
// (tests/host/compressed_fixtures.py), read from the build tree.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "install/payloads.h"

struct CompressedFixture {
  std::string original, record;

  // The record as a payload: the bytes it holds, the checksum of what it decodes to.
  Payload AsPayload() const {
    return {Sequence(record), Checksum(Sequence(original))};
  }
  static ByteSequence Sequence(const std::string& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
  }
};

inline std::string FixtureFile(const std::string& name) {
  std::ifstream in(std::string(COMPRESSED_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline CompressedFixture LoadCompressedFixture(const std::string& name) {
  return {FixtureFile(name + ".bin"), FixtureFile(name + ".record")};
}

// The record's words and bytes, as src/install/payloads.h lays them out.
inline std::uint32_t RecordWord(const std::string& record, std::size_t index) {
  std::uint32_t word = 0;
  for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(record[4 * index + static_cast<std::size_t>(i)]);
  return word;
}
inline void SetRecordWord(std::string& record, std::size_t index, std::uint32_t word) {
  for (std::size_t i = 0; i < 4; ++i) record[4 * index + i] = static_cast<char>(word >> (8 * i));
}
// Three words before the stored bytes, one after them.
constexpr std::size_t kCompressedHeader = 12;
inline std::string StoredBytes(const std::string& record) {
  return record.substr(kCompressedHeader, record.size() - kCompressedHeader - 4);
}
