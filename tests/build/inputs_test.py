#!/usr/bin/env python3
"""The build options' checks, called as the configure step calls them (cmake/inputs.py,
cmake/host_name.py): each row is a value and the one line that refuses it, or None where
it is taken. One configure of the whole build (cmake/host.cmake) shows that a refusal
reaches the vendor as that line; the releases in tests/release run the rest through CMake.

Usage: inputs_test.py
"""
import os
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "cmake"))
import host_name  # noqa: E402
import inputs  # noqa: E402

I386 = 0x14C


def program(machine=I386, pe_at=64, head=None):
    """The headers of a Windows program: a DOS header that points at a PE header for
    MACHINE; HEAD, when given, is the bytes instead."""
    if head is not None:
        return head
    dos = bytearray(64)
    dos[:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, pe_at)
    return bytes(dos) + bytes(pe_at - 64) + b"PE\0\0" + struct.pack("<H", machine)


class HomePageHost(unittest.TestCase):
    def test_rows(self):
        rows = [
            ("scheme", "https://search.example.com",
             "it begins with a scheme ('https://'); give the host alone: 'search.example.com'"),
            ("port", "search.example.com:8080", "it has a port (':8080'); give the host alone: 'search.example.com'"),
            ("path", "search.example.com/search",
             "it has a path ('/search'); give the host alone: 'search.example.com'"),
            ("trailing-slash", "search.example.com/", "it ends in a slash; give the host alone: 'search.example.com'"),
            ("non-ascii", "搜索.example.com",
             "it is not ASCII; its ASCII (punycode) form is 'xn--u2uy07c.example.com'"),
            ("empty", "", "it is empty"),
            ("empty-label", "search..example.com", "it has an empty label (two dots in a row)"),
            ("trailing-dot", "search.example.com.", "it ends in a dot"),
            ("leading-hyphen", "-search.example.com", "its label '-search' begins with a hyphen"),
            ("underscore", "search_1.example.com",
             "it holds '_', which a host name cannot: only letters, digits, hyphens and dots"),
            ("label-of-64", "a" * 64 + ".example.com",
             f"its label '{'a' * 64}' is 64 characters long; a label has at most 63"),
            ("host-of-254", "abc." * 63 + "ab", "it is 254 characters long; a host name has at most 253"),
            ("bare-host", "mirror-2.search.example.org", None),
            ("longest-label-and-host", "a" * 63 + "." + "abc." * 47 + "a", None),  # 63 + 1 + 188 + 1 = 253
        ]
        for name, host, reason in rows:
            with self.subTest(row=name):
                wanted = None if reason is None else f"HomePageHost {host_name.shown(host)} is refused: {reason}"
                self.assertEqual(host_name.refusal(host), wanted)


class MainProgramImage(unittest.TestCase):
    def problem(self, data, size=None):
        """What the check says of a file holding DATA, made SIZE bytes long (sparse) if given."""
        with tempfile.TemporaryDirectory(prefix="inputs-test.") as folder:
            path = os.path.join(folder, "quavel.exe")
            with open(path, "wb") as f:
                f.write(data)
            if size is not None:
                os.truncate(path, size)
            return inputs.main_program_problem(path)

    def test_rows(self):
        not_windows = "it is not a Windows program: "
        rows = [
            ("i386", program(), None, None),
            # A record's length is a 32-bit word: the longest it holds is taken.
            ("longest-a-record-holds", program(), inputs.RECORD_MOST, None),
            ("one-byte-longer", program(), inputs.RECORD_MOST + 1,
             "it is 4294967296 bytes long; a payload's 32-bit length holds at most 4294967295"),
            # Headers cut short are read no further than the file goes.
            ("dos-header-cut-short", b"MZ" + bytes(10), None, not_windows + "it ends inside its DOS header"),
            ("pe-header-cut-short", program()[:-1], None,
             not_windows + "there is no PE header where its DOS header points"),
            ("pe-header-past-the-end", program(pe_at=1 << 20)[:64], None,
             not_windows + "there is no PE header where its DOS header points"),
            # Every machine but i386 is refused, named where it is known.
            ("x64", program(0x8664), None, "it is a Windows program for x64, not for 32-bit x86 (i386)"),
            ("arm64", program(0xAA64), None, "it is a Windows program for 64-bit ARM, not for 32-bit x86 (i386)"),
            ("arm", program(0x1C4), None, "it is a Windows program for 32-bit ARM, not for 32-bit x86 (i386)"),
            ("itanium", program(0x200), None, "it is a Windows program for Itanium, not for 32-bit x86 (i386)"),
            ("unknown-machine", program(0x5032), None,
             "it is a Windows program for machine 0x5032, not for 32-bit x86 (i386)"),
        ]
        for name, data, size, wanted in rows:
            with self.subTest(row=name):
                self.assertEqual(self.problem(data, size), wanted)


class LineBreaks(unittest.TestCase):
    def test_a_carriage_return_or_a_line_feed_in_any_option_is_refused(self):
        for name, value in (("HomePageHost", "search.example.com\r"), ("MainProgramImage", "/tmp/a\rb.exe"),
                            ("TimestampUrl", "http://example.com/\n")):
            with self.subTest(option=name, value=value):
                options = {option.name: option.default.format(source=SOURCE) for option in inputs.OPTIONS}
                options[name] = value
                self.assertEqual(inputs.refusals(options, "host", SOURCE),
                                 [f"{name} {host_name.shown(value)} is refused: it holds a line break, which "
                                  "CMake's cache cannot keep"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
