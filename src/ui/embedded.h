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

// The records this build embeds (cmake/payloads.cmake), each beside the CRC-32 its bytes
// had when they were embedded. They come with the ui library, which every program links.
extern "C" const std::uint32_t MainProgramImage[];
extern "C" const std::uint32_t HomePageSettings[];
extern "C" const std::uint32_t BannerPicture[];
extern "C" const std::uint32_t MainProgramImageChecksum;
extern "C" const std::uint32_t HomePageSettingsChecksum;
extern "C" const std::uint32_t BannerPictureChecksum;
