#!/usr/bin/env python3
"""The compressor's stream reaches no further back than the dictionary its property byte
names, which is all the installer's decoder holds (cmake/compress.py): a program longer
than the largest dictionary, 64 MiB, that repeats a piece 65 MiB later, decodes with that
dictionary. Below 64 MiB every dictionary the build gives holds the whole program, so only
a program this long can tell. Takes about 3 s and 0.75 GB.

Usage: compress_test.py
"""
import lzma
import os
import random
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import compress  # noqa: E402


class Stream(unittest.TestCase):
    def test_a_program_longer_than_the_largest_dictionary_decodes_with_the_one_its_byte_names(self):
        piece = random.Random(1).randbytes(1 << 20)
        program = piece + bytes(compress.LARGEST_DICTIONARY) + piece
        stored = compress.stored_bytes(program)
        self.assertEqual(compress.dictionary_size(stored[0]), compress.LARGEST_DICTIONARY)
        filters = [{"id": lzma.FILTER_X86}, {"id": lzma.FILTER_LZMA2, "dict_size": compress.dictionary_size(stored[0])}]
        self.assertTrue(lzma.decompress(stored[1:], format=lzma.FORMAT_RAW, filters=filters) == program)


if __name__ == "__main__":
    unittest.main(verbosity=2)
