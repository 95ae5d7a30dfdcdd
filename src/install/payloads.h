// The two payloads the installation writes, as records in the program's image, each
// with the CRC-32 that its original bytes had when the installer was built.
//
// A record (cmake/records.py) is 32-bit little-endian words, then bytes:
//   stored      1, the length n, then the n bytes as they are;
//   compressed  2, the original length n, the stored length m, then the m stored
//               bytes: the LZMA2 dictionary property byte (the smallest dictionary
//               that holds n bytes, at most 64 MiB) and the raw LZMA2 stream of
//               the n bytes after the x86 branch filter (cmake/compress.py); last, a
//               word that is the CRC-32 of everything before it in the record.
// Only the main program is ever compressed, and only when the build is asked to.
#pragma once
#include <cstdint>

#include "install/file_system.h"
#include "ui/embedded.h"

struct Payload {
  ByteSequence record;     // the whole record, its words included
  std::uint32_t checksum;  // CRC-32 of the original bytes as built
};

// The record from its first byte to its end; nothing in it is read here.
inline ByteSequence RecordExtent(const std::uint32_t* record, const unsigned char* end) {
  const auto first = reinterpret_cast<std::uintptr_t>(record);
  return {reinterpret_cast<const unsigned char*>(record), reinterpret_cast<std::uintptr_t>(end) - first};
}

inline Payload MainProgramPayload() {
  return {RecordExtent(MainProgramImage, MainProgramImageEnd), MainProgramImageChecksum};
}
inline Payload SettingsPayload() { return {RecordExtent(HomePageSettings, HomePageSettingsEnd), HomePageSettingsChecksum}; }

// CRC-32 as zlib and cmake/records.py compute it.
std::uint32_t Checksum(ByteSequence bytes);

// Whether the record is one this program reads and its bytes are still those the build
// laid down: a damaged download or disk shows here, at the cost of one CRC over the
// record and with nothing decoded. Deliberate tampering is the signature's to catch.
bool Intact(const Payload& payload);

// Puts the payload's original bytes at `path`: stored ones in one write straight from
// the record, compressed ones decoded piece by piece and checked against the checksum as
// they go. Bytes that do not decode to what was built give kPayloadDamaged, and the
// file stays as it was.
FileError WritePayload(const char* path, const Payload& payload);
