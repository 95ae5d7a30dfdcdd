#!/usr/bin/env python3
"""Writes the inputs of the decoder's tests and their records, compressed as the build
compresses a main program (cmake/records.py): NAME.bin and NAME.record for each.

Usage: compressed_fixtures.py RECORDS_PY OUT_DIR
"""
import os
import random
import sys

PIECE = 1 << 20  # what the installer decodes at a time (src/install/decoded_content.cpp)


def code_page(seed):
    """4 KiB of 32-bit x86 code: calls and jumps to near and far targets between other
    instructions, which is what the x86 branch filter converts."""
    rng = random.Random(seed)
    out = bytearray()
    while len(out) < 4096:
        kind = rng.randrange(6)
        if kind == 0:  # call rel32
            out += bytes([0xE8]) + rng.randrange(-65536, 65536).to_bytes(4, "little", signed=True)
        elif kind == 1:  # jmp rel32
            out += bytes([0xE9]) + rng.randrange(-4096, 4096).to_bytes(4, "little", signed=True)
        elif kind == 2:  # push ebp; mov ebp, esp; sub esp, imm8
            out += bytes([0x55, 0x89, 0xE5, 0x83, 0xEC, rng.randrange(256)])
        elif kind == 3:  # mov eax, [ebp + disp8]; leave; ret
            out += bytes([0x8B, 0x45, rng.randrange(256), 0xC9, 0xC3])
        elif kind == 4:  # a call opcode's byte inside an immediate: mov eax, imm32
            out += bytes([0xB8, 0xE8]) + rng.randbytes(3)
        else:  # int3 padding
            out += bytes([0xCC]) * rng.randrange(1, 8)
    return bytes(out[:4096])


def code_across_pieces():
    """Code longer than two pieces, with a call whose operand runs over the end of the
    first piece and one that ends the input four bytes short."""
    data = bytearray(b"".join(code_page(seed) for seed in range(2 * PIECE // 4096)))
    data[PIECE - 2:PIECE + 3] = bytes([0xE8, 0x10, 0x20, 0x00, 0x00])
    return bytes(data) + bytes([0xE8, 0x01, 0x02, 0x03])


FIXTURES = {
    "empty": b"",
    "one_byte": bytes([0xE8]),
    "code_page": code_page(0),
    "incompressible": random.Random(1).randbytes(PIECE + 4099),
    "code_across_pieces": code_across_pieces(),
}


def main():
    sys.dont_write_bytecode = True  # nothing written beside the source
    sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
    import records
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for name, data in FIXTURES.items():
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(data)
        with open(os.path.join(out, name + ".record"), "wb") as f:
            f.write(records.compressed_record(data))


if __name__ == "__main__":
    main()
