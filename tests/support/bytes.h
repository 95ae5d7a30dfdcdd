// Bytes as a string, so that tests compare and print them.
#pragma once
#include <string>

#include "ui/embedded.h"

namespace support {

inline std::string Bytes(ByteSequence data) { return {reinterpret_cast<const char*>(data.bytes), data.length}; }

}  // namespace support
