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

// The records this build embeds (cmake/payloads.cmake), each beside the CRC-32 that its
// original bytes had when they were embedded. The stored ones come with the ui library,
// which every program links; an installer that carries the main program compressed links
// the objects of those records itself, and they take the place of the stored ones.
extern "C" const std::uint32_t MainProgramImage[];
extern "C" const std::uint32_t HomePageSettings[];
extern "C" const std::uint32_t BannerPicture[];
// Where each payload's record ends: its extent bounds what its length words may claim.
extern "C" const unsigned char MainProgramImageEnd[];
extern "C" const unsigned char HomePageSettingsEnd[];
extern "C" const std::uint32_t MainProgramImageChecksum;
extern "C" const std::uint32_t HomePageSettingsChecksum;
extern "C" const std::uint32_t BannerPictureChecksum;
