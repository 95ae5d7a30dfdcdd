#!/usr/bin/env python3
"""The embedded records, the one place that knows their forms: each file the installer
carries as the assembly source that puts it in read-only data, with the CRC-32 of the
file's bytes beside it (src/install/payloads.h reads both).

  records.py assembly OUT.S windows|elf SYMBOL stored FILE | SYMBOL compressed FILE RECORD ...
  records.py compressed FILE RECORD

A stored record is the 32-bit little-endian words 1 and the length, then the file's bytes,
which the assembler's .incbin copies: a payload of hundreds of megabytes costs no compile
time. A compressed record is the words 2, the original length and the stored length, then
the stored bytes (cmake/compress.py), and last the CRC-32 of everything before it in the
record as a word; `compressed` writes it as the file RECORD, which the assembly takes in
whole. Each SYMBOL is visible to C++ as `extern "C" const std::uint32_t SYMBOL[];`, the end
of its record as `SYMBOLEnd`, and the CRC-32 of the original bytes as
`extern "C" const std::uint32_t SYMBOLChecksum;`.
"""
import struct
import sys
import zlib

import compress

STORED, COMPRESSED = 1, 2  # a record's first word
# Read-only data, and the C names' decoration: i686 Windows puts an underscore before them.
SECTIONS = {"windows": '.section .rdata,"dr"', "elf": ".section .rodata"}
PREFIXES = {"windows": "_", "elf": ""}


def crc32_of(path):
    """The CRC-32 of a file's bytes, as zlib and libdeflate compute it."""
    crc = 0
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            crc = zlib.crc32(block, crc)
    return crc


def compressed_record(data):
    """The compressed record of DATA, the bytes a compressed record's .incbin takes."""
    stored = compress.stored_bytes(data)
    record = struct.pack("<3I", COMPRESSED, len(data), len(stored)) + stored
    return record + struct.pack("<I", zlib.crc32(record))


def assembler_string(path):
    """PATH as a string of the assembler's."""
    return '"' + path.replace("\\", "\\\\").replace('"', '\\"') + '"'


def assembly(platform, records):
    """The assembly source of RECORDS, [(symbol, file, compressed record file or None)]:
    the records, then the table of their checksums."""
    prefix = PREFIXES[platform]
    lines = [SECTIONS[platform]]
    for symbol, path, record in records:
        name = prefix + symbol
        lines += ["  .balign 4", f"  .globl {name}", f"{name}:"]
        if record is None:
            lines += [f"  .long {STORED}", f"  .long {symbol}_end - {symbol}_start", f"{symbol}_start:",
                      f"  .incbin {assembler_string(path)}", f"{symbol}_end:"]
        else:
            lines.append(f"  .incbin {assembler_string(record)}")
        lines += [f"  .globl {name}End", f"{name}End:"]
    lines.append("  .balign 4")
    for symbol, path, _ in records:
        name = prefix + symbol + "Checksum"
        lines += [f"  .globl {name}", f"{name}:", f"  .long 0x{crc32_of(path):08x}"]
    if platform == "elf":
        lines.append('.section .note.GNU-stack,"",@progbits')
    return "\n".join(lines) + "\n"


def parsed(arguments):
    """[(symbol, file, record or None)] of the command line's SYMBOL FORM FILE [RECORD] rows."""
    records = []
    while arguments:
        symbol, form, path, *arguments = arguments
        record = arguments.pop(0) if form == "compressed" else None
        records.append((symbol, path, record))
    return records


def main():
    if sys.argv[1] == "assembly":
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(assembly(sys.argv[3], parsed(sys.argv[4:])))
        return 0
    source, out = sys.argv[2], sys.argv[3]
    with open(source, "rb") as f:
        data = f.read()
    with open(out, "wb") as f:
        f.write(compressed_record(data))
    return 0


if __name__ == "__main__":
    sys.exit(main())
