// An installer built without CompressPayloads: its main program is stored, and it
// carries no decoder. A record that claims to be compressed is damage.
#include "install/decoded_content.h"

FileError WriteDecoded(const char*, ByteSequence, std::uint32_t, std::uint32_t) { return kPayloadDamaged; }
