// The two payloads the installation writes, straight from the program's image, each
// with the CRC-32 its bytes had when the installer was built.
#pragma once
#include <cstdint>

#include "ui/embedded.h"

struct Payload {
  ByteSequence bytes;
  std::uint32_t checksum;  // CRC-32 of the bytes as built
};

inline Payload MainProgramPayload() { return {RecordBytes(MainProgramImage), MainProgramImageChecksum}; }
inline Payload SettingsPayload() { return {RecordBytes(HomePageSettings), HomePageSettingsChecksum}; }

// Whether the bytes are still those the checksum was taken of. A damaged download or
// disk shows here; deliberate tampering is the signature's to catch.
bool Intact(const Payload& payload);
