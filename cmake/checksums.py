#!/usr/bin/env python3
"""Writes the CRC-32 of each embedded file's bytes as an assembly table.

Usage: checksums.py OUT.S windows|elf SYMBOL FILE [SYMBOL FILE ...]
Each SYMBOL gets a word SYMBOLChecksum: the CRC-32 (as zlib and libdeflate compute it)
of the bytes that the record SYMBOL carries, so damage to them can be told at run time.
"""
import sys
import zlib


def crc32_of(path):
    crc = 0
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            crc = zlib.crc32(block, crc)
    return crc


def table(flavour, pairs):
    """The assembly text of the table for [SYMBOL, FILE, SYMBOL, FILE, ...]."""
    windows = flavour == "windows"
    lines = ['.section .rdata,"dr"' if windows else ".section .rodata", "  .balign 4"]
    prefix = "_" if windows else ""  # i686 Windows decorates C names with an underscore
    for symbol, path in zip(pairs[0::2], pairs[1::2]):
        name = prefix + symbol + "Checksum"
        lines += ["  .globl %s" % name, "%s:" % name, "  .long 0x%08x" % crc32_of(path)]
    if not windows:
        lines.append('.section .note.GNU-stack,"",@progbits')
    return "\n".join(lines) + "\n"


def main():
    out, flavour, pairs = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(out, "w") as f:
        f.write(table(flavour, pairs))


if __name__ == "__main__":
    main()
