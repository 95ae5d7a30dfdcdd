#include "install/payloads.h"

#include <libdeflate.h>

bool Intact(const Payload& payload) {
  return libdeflate_crc32(0, payload.bytes.bytes, payload.bytes.length) == payload.checksum;
}
