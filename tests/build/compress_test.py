#!/usr/bin/env python3
"""The compressor's stream reaches no further back than the dictionary its property byte
names, which is all the installer's decoder holds (cmake/compress.py): a program longer
than the largest dictionary that repeats a piece further back than that decodes with the
dictionary its byte names. Below the largest, every dictionary the build gives holds the
whole program, so only a program longer than it can tell; the largest is made 64 KiB here
instead of 64 MiB, which asks the same of the compressor in milliseconds instead of
seconds and 0.75 GB.

Usage: compress_test.py
"""
import lzma
import os
import random
import sys
import unittest
from unittest import mock

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import compress  # noqa: E402

LARGEST = 64 << 10


class Stream(unittest.TestCase):
    def test_a_program_longer_than_the_largest_dictionary_decodes_with_the_one_its_byte_names(self):
        piece = random.Random(1).randbytes(8 << 10)
        program = piece + bytes(LARGEST) + piece
        with mock.patch.object(compress, "LARGEST_DICTIONARY", LARGEST):
            stored = compress.stored_bytes(program)
        self.assertEqual(compress.dictionary_size(stored[0]), LARGEST)
        filters = [{"id": lzma.FILTER_X86}, {"id": lzma.FILTER_LZMA2, "dict_size": compress.dictionary_size(stored[0])}]
        self.assertTrue(lzma.decompress(stored[1:], format=lzma.FORMAT_RAW, filters=filters) == program)


if __name__ == "__main__":
    unittest.main(verbosity=2)
