#!/usr/bin/env python3
"""The compressor of a compressed record's stored bytes (cmake/records.py writes the
record): the LZMA2 dictionary property byte, then the raw LZMA2 stream of the original
bytes after the x86 branch filter.

The same input gives the same bytes: liblzma's encoder runs on one thread with fixed
settings (xz's -9e with the x86 filter), and the dictionary follows from the length alone.
"""
import lzma

# LZMA2's dictionaries are 2 or 3 times a power of two, from 4 KiB; the one chosen holds the
# whole program, so that the installer allocates no more than it needs, up to 64 MiB.
SMALLEST_DICTIONARY = 4 << 10
LARGEST_DICTIONARY = 64 << 20


def dictionary_size(prop):
    """The dictionary that LZMA2's property byte PROP names."""
    return (2 | (prop & 1)) << (prop // 2 + 11)


def dictionary_property(length):
    """The property byte of the smallest dictionary that holds `length` bytes, capped."""
    needed = min(max(length, SMALLEST_DICTIONARY), LARGEST_DICTIONARY)
    return next(prop for prop in range(41) if dictionary_size(prop) >= needed)


def stored_bytes(data):
    """What a compressed record stores of DATA: the encoder gets the dictionary the byte
    names, so that the stream never reaches further back than the decoder's holds."""
    prop = dictionary_property(len(data))
    filters = [
        {"id": lzma.FILTER_X86},
        {"id": lzma.FILTER_LZMA2, "preset": 9 | lzma.PRESET_EXTREME, "dict_size": dictionary_size(prop)},
    ]
    return bytes([prop]) + lzma.compress(data, format=lzma.FORMAT_RAW, filters=filters)
