#include "install/payloads.h"

#include <libdeflate.h>

#include <cstring>

#include "install/decoded_content.h"

namespace {

enum Form : std::uint32_t { kNone = 0, kStored = 1, kCompressed = 2 };

// A record's word, little-endian as the program's processor reads it. A record's copy
// need not lie on a word boundary, so the word is copied out.
std::uint32_t Word(const unsigned char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The record's form, its stored bytes and the original length; kNone for a form this
// program does not read, and for length words that claim other bytes than the record
// holds. `checked` is what the first pass takes the CRC-32 of, `expected` what it must
// come to.
struct Record {
  Form form = kNone;
  ByteSequence stored{nullptr, 0}, checked{nullptr, 0};
  std::uint32_t length = 0, expected = 0;
};

Record Read(const Payload& payload) {
  Record record;
  const ByteSequence whole = payload.record;
  if (whole.length < 8) return record;
  const std::uint32_t form = Word(whole.bytes);
  record.length = Word(whole.bytes + 4);
  if (form == kStored && record.length == whole.length - 8) {
    record.stored = record.checked = {whole.bytes + 8, record.length};
    record.expected = payload.checksum;
    record.form = kStored;
  } else if (form == kCompressed && whole.length >= 16 && Word(whole.bytes + 8) == whole.length - 16) {
    record.stored = {whole.bytes + 12, whole.length - 16};
    record.checked = {whole.bytes, whole.length - 4};
    record.expected = Word(whole.bytes + whole.length - 4);
    record.form = kCompressed;
  }
  return record;
}

}  // namespace

std::uint32_t Checksum(ByteSequence bytes) { return libdeflate_crc32(0, bytes.bytes, bytes.length); }

bool Intact(const Payload& payload) {
  const Record record = Read(payload);
  return record.form != kNone && Checksum(record.checked) == record.expected;
}

FileError WritePayload(const char* path, const Payload& payload) {
  const Record record = Read(payload);
  if (record.form == kCompressed) return WriteDecoded(path, record.stored, record.length, payload.checksum);
  if (record.form == kNone) return kPayloadDamaged;
  WholeBytes content{record.stored};
  return WriteWholeFile(path, content);
}
