#!/usr/bin/env python3
"""The test side speaks UTF-16 to Windows: no call of a Windows function's ANSI form in
the files given (folders are searched for .cpp and .h files). The ANSI form is a name
that the Windows headers declare with both an A and a W ending, called with the A; in
a file that includes a Windows header also the bare name, which the headers then make
the A, as nothing here asks for UNICODE (a host test may name its own ReplaceFile); and
the Toolhelp calls whose ANSI form bears no A. Each such call is listed, one a line.

Usage: ansi_calls_test.py HEADER_FOLDER PATH..."""
import os
import re
import sys

# ANSI forms without an A: their Unicode twins end in W.
TOOLHELP_ANSI = {"Process32First", "Process32Next", "Module32First", "Module32Next"}


def ansi_names(header_folder):
    """The names the headers declare with an A and a W ending, without the ending; and
    the bare names they define to one of the two, which without UNICODE is the A."""
    a_names, w_names, bare = set(), set(), set()
    word = re.compile(rb"\b([A-Za-z_][A-Za-z0-9_]*?)([AW])\b")
    choice = re.compile(rb"#define\s+([A-Za-z_][A-Za-z0-9_]*)\s+__MINGW_NAME_AW\(\1\)")
    for folder, _, files in os.walk(header_folder):
        for name in files:
            if not name.endswith(".h"):
                continue
            with open(os.path.join(folder, name), "rb") as f:
                text = f.read()
            for base, ending in word.findall(text):
                (a_names if ending == b"A" else w_names).add(base.decode())
            bare.update(n.decode() for n in choice.findall(text))
    return a_names & w_names, bare | TOOLHELP_ANSI


def sources(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, _, files in os.walk(path):
                for name in sorted(files):
                    if name.endswith((".cpp", ".h")):
                        yield os.path.join(folder, name)
        else:
            yield path


def main():
    twins, bare_names = ansi_names(sys.argv[1])
    call = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(")
    comment = re.compile(r"//.*$")
    found = []
    windows_header = re.compile(r'#include [<"](windows\.h|[a-z0-9_/]*_win32\.h)[>"]')
    for path in sources(sys.argv[2:]):
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
        on_windows = path.endswith(("_win32.cpp", "_win32.h")) or any(windows_header.search(l) for l in lines)
        for number, line in enumerate(lines, 1):
            for name in call.findall(comment.sub("", line)):
                bare = on_windows and name in bare_names
                if (name.endswith("A") and name[:-1] in twins) or bare:
                    found.append(f"{path}:{number}: {name}")
    for line in found:
        print(line)
    if found:
        print(f"FAILED: {len(found)} call(s) of an ANSI form; call the W form with text converted by "
              "tests/support (Wide, Utf8)")
        return 1
    print("no ANSI calls")
    return 0


if __name__ == "__main__":
    sys.exit(main())
