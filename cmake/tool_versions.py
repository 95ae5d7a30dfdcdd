#!/usr/bin/env python3
"""The versions of the tools that touch the bytes of installer.exe, each as the tool says
it: the compiler, binutils' linker, osslsigncode and openssl when signing, and the liblzma
that Python's lzma compresses with (cmake/compress.py) when CompressPayloads is on.
"""
import ctypes
import subprocess


def first_line(command):
    try:
        done = subprocess.run(command, capture_output=True, text=True, errors="replace")
    except OSError as error:
        return f"(cannot be run: {error.strerror})"
    said = (done.stdout or done.stderr).strip().splitlines()
    return said[0].strip() if said else f"(says nothing: exit status {done.returncode})"


def liblzma():
    """The version of the liblzma that Python's lzma module is linked with."""
    import lzma  # noqa: F401 - loads the library this asks
    try:
        library = ctypes.CDLL("liblzma.so.5")
    except OSError:
        return "(its version cannot be read)"
    library.lzma_version_string.restype = ctypes.c_char_p
    return "liblzma " + library.lzma_version_string().decode("ascii")


def versions(compiler, linker, osslsigncode, openssl, compress):
    """[(tool, version)] in the order a record lists them."""
    signing = "(not used: no signer)"
    signer = first_line([osslsigncode, "--version"]).replace(", using:", "") if osslsigncode else signing
    return [("compiler", first_line([compiler, "--version"])),
            ("binutils", first_line([linker, "--version"])),
            ("osslsigncode", signer),
            ("openssl", first_line([openssl, "version"]) if openssl else signing),
            ("liblzma", liblzma() if compress else "(not used: CompressPayloads is OFF)")]
