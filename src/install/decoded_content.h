// The original bytes of a compressed record, decoded piece by piece into a buffer of its
// own: the LZMA2 stream is decoded, then the x86 branch filter undone. Whatever the
// program's size, what it holds is the stream's dictionary and one piece.
#pragma once
#include <cstdint>

#include "install/file_system.h"

class DecodedContent final : public FileContent {
 public:
  // `stored`: the dictionary property byte and the LZMA2 stream. `length` and
  // `checksum`: what the decoded bytes must come to. Nothing is read or allocated before
  // the first piece is asked for.
  DecodedContent(ByteSequence stored, std::uint32_t length, std::uint32_t checksum);
  ~DecodedContent();
  DecodedContent(const DecodedContent&) = delete;
  DecodedContent& operator=(const DecodedContent&) = delete;

  // The next piece of decoded bytes; the empty piece once the stream has ended at its
  // last byte with the length and the checksum it should have. A dictionary property
  // other than the one the build gives that length, a stream that does not decode, or
  // one that decodes to other bytes gives kPayloadDamaged; the dictionary that the memory
  // cannot hold, kNotEnoughMemory. After a failure every call gives the same.
  FileError Next(ByteSequence& piece) override;

 private:
  struct Decoder;
  FileError Start();
  FileError Decode(ByteSequence& piece);

  ByteSequence stored_;
  std::uint32_t length_, checksum_;
  Decoder* decoder_ = nullptr;
  FileError error_ = kFileDone;
};

// Puts the original bytes of a compressed record at `path`, decoded piece by piece.
// This is what links the decoder in. An installer built without CompressPayloads links
// without_decoder.cpp's instead: it carries no decoder, and a compressed record in it can
// only be damage.
FileError WriteDecoded(const char* path, ByteSequence stored, std::uint32_t length, std::uint32_t checksum);
