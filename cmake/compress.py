#!/usr/bin/env python3
"""Writes a file as a compressed payload record, the form src/install/payloads.h reads.

Usage: compress.py IN OUT
The record: the 32-bit little-endian words 2, the original length and the stored length,
then the stored bytes: the LZMA2 dictionary property byte and the raw LZMA2 stream of the
original bytes after the x86 branch filter; last, the CRC-32 of all that as a word.

The same input gives the same record: liblzma's encoder runs on one thread with fixed
settings (xz's -9e with the x86 filter), and the dictionary follows from the length alone.
"""
import lzma
import struct
import sys
import zlib

# LZMA2's dictionaries are 2 or 3 times a power of two, from 4 KiB; the one chosen holds the
# whole program, so that the installer allocates no more than it needs, up to 64 MiB.
SMALLEST_DICTIONARY = 4 << 10
LARGEST_DICTIONARY = 64 << 20


def dictionary_property(length):
    """The smallest dictionary that holds `length` bytes, capped, and its property byte."""
    for prop in range(41):
        size = (2 | (prop & 1)) << (prop // 2 + 11)
        if size >= min(max(length, SMALLEST_DICTIONARY), LARGEST_DICTIONARY):
            return size, prop
    raise ValueError("no dictionary")


def compressed_record(data):
    size, prop = dictionary_property(len(data))
    filters = [
        {"id": lzma.FILTER_X86},
        {"id": lzma.FILTER_LZMA2, "preset": 9 | lzma.PRESET_EXTREME, "dict_size": size},
    ]
    stored = bytes([prop]) + lzma.compress(data, format=lzma.FORMAT_RAW, filters=filters)
    record = struct.pack("<3I", 2, len(data), len(stored)) + stored
    return record + struct.pack("<I", zlib.crc32(record))


def main():
    source, out = sys.argv[1], sys.argv[2]
    with open(source, "rb") as f:
        data = f.read()
    with open(out, "wb") as f:
        f.write(compressed_record(data))


if __name__ == "__main__":
    main()
