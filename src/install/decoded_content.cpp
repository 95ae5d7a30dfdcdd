#include "install/decoded_content.h"

#include <Bra.h>
#include <Lzma2Dec.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Decoded bytes handed out at a time: a few writes for a program of any size, and little
// memory beside the dictionary.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

void* Allocate(ISzAllocPtr, std::size_t bytes) { return std::malloc(bytes); }
void Free(ISzAllocPtr, void* block) { std::free(block); }
const ISzAlloc kHeap = {Allocate, Free};

// The dictionary the build gives a program of `length` bytes (cmake/compress.py): the
// smallest of LZMA2's that holds it all, from 4 KiB up to 64 MiB. Property p names
// (2 | p % 2) << (p / 2 + 11) bytes.
unsigned DictionaryProperty(std::uint32_t length) {
  constexpr std::uint32_t kSmallest = std::uint32_t{4} << 10, kLargest = std::uint32_t{64} << 20;
  const std::uint32_t needed = length < kSmallest ? kSmallest : length > kLargest ? kLargest : length;
  unsigned property = 0;
  while (((2u | (property & 1u)) << (property / 2 + 11)) < needed) ++property;
  return property;
}

}  // namespace

struct DecodedContent::Decoder {
  CLzma2Dec lzma;
  ByteSequence input;         // the part of the stream not yet decoded
  std::uint32_t handedOut = 0;  // bytes given out in pieces so far
  std::uint32_t crc = 0;        // their CRC-32
  UInt32 branchState = Z7_BRANCH_CONV_ST_X86_STATE_INIT_VAL;
  // The buffer's bytes given out as the last piece, and after them those the branch
  // filter has not taken yet (it looks a few bytes ahead), which move to the buffer's
  // start before the next piece is decoded.
  std::size_t given = 0, held = 0;
  bool ended = false;  // the stream's end mark has been decoded
  unsigned char buffer[kPieceBytes];
};

DecodedContent::DecodedContent(ByteSequence stored, std::uint32_t length, std::uint32_t checksum)
    : stored_(stored), length_(length), checksum_(checksum) {}

DecodedContent::~DecodedContent() {
  if (decoder_ == nullptr) return;
  Lzma2Dec_Free(&decoder_->lzma, &kHeap);
  decoder_->~Decoder();
  std::free(decoder_);
}

FileError DecodedContent::Next(ByteSequence& piece) {
  piece = {nullptr, 0};
  if (error_ == kFileDone && decoder_ == nullptr) error_ = Start();
  if (error_ == kFileDone) error_ = Decode(piece);
  return error_;
}

// The buffer, then the dictionary that the property byte names. Any property but the
// build's is damage: a larger one would have the installer ask for up to 4 GiB.
FileError DecodedContent::Start() {
  if (stored_.length == 0 || stored_.bytes[0] != DictionaryProperty(length_)) return kPayloadDamaged;
  void* block = std::malloc(sizeof(Decoder));
  if (block == nullptr) return kNotEnoughMemory;
  decoder_ = new (block) Decoder;
  Lzma2Dec_CONSTRUCT(&decoder_->lzma);
  SRes allocated = Lzma2Dec_Allocate(&decoder_->lzma, stored_.bytes[0], &kHeap);
  if (allocated != SZ_OK) return allocated == SZ_ERROR_MEM ? kNotEnoughMemory : kPayloadDamaged;
  Lzma2Dec_Init(&decoder_->lzma);
  decoder_->input = {stored_.bytes + 1, stored_.length - 1};
  return kFileDone;
}

FileError DecodedContent::Decode(ByteSequence& piece) {
  Decoder& d = *decoder_;
  std::memmove(d.buffer, d.buffer + d.given, d.held);
  d.given = 0;
  while (!d.ended) {
    SizeT room = kPieceBytes - d.held, taken = d.input.length;
    ELzmaStatus status;
    if (Lzma2Dec_DecodeToBuf(&d.lzma, d.buffer + d.held, &room, d.input.bytes, &taken, LZMA_FINISH_ANY, &status) !=
        SZ_OK)
      return kPayloadDamaged;
    d.input = {d.input.bytes + taken, d.input.length - taken};
    d.ended = status == LZMA_STATUS_FINISHED_WITH_MARK;
    // Nothing taken and nothing given: the stream stops short of its end mark.
    if (!d.ended && room == 0 && taken == 0) return kPayloadDamaged;

    const std::size_t filled = d.held + room;
    std::size_t converted =
        static_cast<std::size_t>(z7_BranchConvSt_X86_Dec(d.buffer, filled, d.handedOut, &d.branchState) - d.buffer);
    // After the end mark there is nothing more to look ahead at: the last bytes go as they are.
    if (d.ended) converted = filled;
    if (converted > length_ - d.handedOut) return kPayloadDamaged;
    d.held = filled - converted;
    if (converted == 0) continue;

    d.given = converted;
    d.handedOut += static_cast<std::uint32_t>(converted);
    d.crc = libdeflate_crc32(d.crc, d.buffer, converted);
    piece = {d.buffer, converted};
    return kFileDone;
  }
  // The whole stream and nothing after it, decoded to the bytes that were built.
  return d.input.length == 0 && d.handedOut == length_ && d.crc == checksum_ ? kFileDone : kPayloadDamaged;
}

FileError WriteDecoded(const char* path, ByteSequence stored, std::uint32_t length, std::uint32_t checksum) {
  DecodedContent content{stored, length, checksum};
  return WriteWholeFile(path, content);
}
