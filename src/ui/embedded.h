// Data carried in the program's own read-only image.
#pragma once
#include <cstddef>
#include <cstdint>

struct ByteSequence {
  const unsigned char* bytes;
  std::size_t length;
};

// A record laid down at build time: the word 1, the length, then the bytes.
inline ByteSequence RecordBytes(const std::uint32_t* record) {
  return {reinterpret_cast<const unsigned char*>(record + 2), record[1]};
}
