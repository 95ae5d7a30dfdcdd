// Bytes as a string, so that tests compare and print them, and a string's bytes as the
// product takes them.
#pragma once
#include <string>

#include "ui/embedded.h"

namespace support {

inline std::string Bytes(ByteSequence data) { return {reinterpret_cast<const char*>(data.bytes), data.length}; }
// The string's own bytes, valid while it lives unchanged.
inline ByteSequence Sequence(const std::string& bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

}  // namespace support
