// An input of the decoder's tests and its record as the build's compressor made it
// (tests/host/compressed_fixtures.py), read from the build tree: the folder
// COMPRESSED_FIXTURES that the host ring's build names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "install/payloads.h"
#include "support/bytes.h"
#include "support/file_bytes.h"

namespace support {

struct CompressedFixture {
  std::string original, record;

  // The record as a payload: the bytes it holds, the checksum of what it decodes to.
  Payload AsPayload() const { return {Sequence(record), Checksum(Sequence(original))}; }
};

inline CompressedFixture LoadCompressedFixture(const std::string& name) {
  const std::string folder = std::string(COMPRESSED_FIXTURES) + "/";
  return {FileBytes(folder + name + ".bin"), FileBytes(folder + name + ".record")};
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

}  // namespace support
