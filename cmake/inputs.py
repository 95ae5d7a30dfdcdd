#!/usr/bin/env python3
"""The build options: checked when the build is configured, and the files among them taken
into the build folder under fixed names when it is built.

  inputs.py configure BUILD_DIR windows|host SOURCE_DIR NAME=VALUE...
  inputs.py take BUILD_DIR

configure checks every option and prints one line for each one refused (the option, its
value and the reason), then exits 1. Otherwise it writes BUILD_DIR/inputs/options.json,
with relative paths made absolute against the folder CMake was started in, and
BUILD_DIR/inputs/resolved.cmake, which puts those absolute paths into the cache.

take checks each file again when it has changed since it was last taken, and copies it
to its fixed name: only those names reach the assembler, the resource compiler and the
shell, so that no character of a path is read as anything but itself.
"""
import json
import os
import shutil
import struct
import sys

import check_picture
import host_name
import signer
from refusal import Refused, file_problem, refuse, shown

FILE_OPTIONS = ("MainProgramImage", "BannerPicture", "WindowIcon", "SigningCertificate", "SigningKey",
                "SigningPkcs12", "SigningPasswordFile", "TimestampRoots")
# What take copies, and where to: the names the rest of the build uses.
TAKEN = {"MainProgramImage": "payloads/main_program.exe", "BannerPicture": "pictures/banner.jpg",
         "WindowIcon": "pictures/window_icon.ico"}
RECORD_MOST = 2**32 - 1  # a payload record's length is a 32-bit word
MACHINES = {0x8664: "x64", 0xAA64: "64-bit ARM", 0x1C4: "32-bit ARM", 0x200: "Itanium"}
I386 = 0x14C


def main_program_problem(path):
    """Why PATH is not a 32-bit Windows program the installer can carry, or None. The
    installer itself looks no further into it."""
    problem = file_problem(path)
    if problem:
        return problem
    size = os.path.getsize(path)
    if size == 0:
        return "it is empty"
    if size > RECORD_MOST:
        return f"it is {size} bytes long; a payload's 32-bit length holds at most {RECORD_MOST}"
    with open(path, "rb") as f:
        dos = f.read(64)
        if dos.startswith(b"\x7fELF"):
            return "it is an ELF program, not a Windows one"
        if not dos.startswith(b"MZ"):
            return "it is not a Windows program: it does not begin with 'MZ'"
        if len(dos) < 64:
            return "it is not a Windows program: it ends inside its DOS header"
        (offset,) = struct.unpack_from("<I", dos, 0x3C)
        f.seek(offset)
        pe = f.read(6)
    if len(pe) < 6 or pe[:4] != b"PE\0\0":
        return "it is not a Windows program: there is no PE header where its DOS header points"
    (machine,) = struct.unpack_from("<H", pe, 4)
    if machine != I386:
        named = MACHINES.get(machine, f"machine 0x{machine:04X}")
        return f"it is a Windows program for {named}, not for 32-bit x86 (i386)"
    return None


def picture_problem(kind):
    def problem(path):
        unreadable = file_problem(path)
        if unreadable:
            return unreadable
        with open(path, "rb") as f:
            return check_picture.reason_refused(kind, f.read())
    return problem


FILE_CHECKS = {"MainProgramImage": main_program_problem, "BannerPicture": picture_problem("banner"),
               "WindowIcon": picture_problem("icon")}


def refusals(options, platform, source_dir):
    """One line for each refused option: each option on its own, then the signer as a whole."""
    lines = []
    for name, value in options.items():
        if "\n" in value or "\r" in value:
            lines.append(f"{name} {shown(value)} is refused: it holds a line break, "
                         "which CMake's cache cannot keep")
    if lines:
        return lines
    host = host_name.refusal(options["HomePageHost"])
    if host:
        lines.append(host)
    for option, check in FILE_CHECKS.items():
        if options[option]:
            problem = check(options[option])
            if problem:
                lines.append(f"{option} {shown(options[option])} is refused: {problem}")
    if platform == "windows":
        try:
            signer.check(options, source_dir)
        except Refused as refusal:
            lines.append(str(refusal))
    return lines


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def bracket(value):
    """VALUE as a CMake bracket argument, which CMake takes as it stands."""
    level = 0
    while "]" + "=" * level + "]" in value + "]":
        level += 1
    return "[" + "=" * level + "[" + value + "]" + "=" * level + "]"


def configure(build_dir, platform, source_dir, pairs):
    options = dict(pair.split("=", 1) for pair in pairs)
    resolved = []
    for option in FILE_OPTIONS:
        if options[option] and not os.path.isabs(options[option]):
            options[option] = os.path.abspath(options[option])
            resolved.append(f"set_property(CACHE {option} PROPERTY VALUE {bracket(options[option])})\n")
    lines = refusals(options, platform, source_dir)
    if lines:
        print("\n".join(lines))
        return 1
    folder = os.path.join(build_dir, "inputs")
    write_if_changed(os.path.join(folder, "options.json"), json.dumps(options, indent=1, sort_keys=True) + "\n")
    write_if_changed(os.path.join(folder, "resolved.cmake"), "".join(resolved))
    return 0


def take(build_dir):
    folder = os.path.join(build_dir, "inputs")
    with open(os.path.join(folder, "options.json"), encoding="utf-8") as f:
        options = json.load(f)
    stamps_file = os.path.join(folder, "taken.json")
    try:
        with open(stamps_file, encoding="utf-8") as f:
            stamps = json.load(f)
    except OSError:
        stamps = {}
    try:
        for option, name in TAKEN.items():
            source, target = options[option], os.path.join(build_dir, name)
            if not source:
                continue
            try:
                status = os.stat(source)
                stamp = [source, status.st_size, status.st_mtime_ns, status.st_ino, status.st_dev]
            except OSError:
                stamp = None
            if stamp and stamps.get(option) == stamp and os.path.exists(target):
                continue
            problem = FILE_CHECKS[option](source)
            if problem:
                refuse(option, source, problem)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target + ".taking")
            os.replace(target + ".taking", target)
            stamps[option] = stamp
    except Refused as refusal:
        print(refusal, file=sys.stderr)
        return 1
    finally:
        with open(stamps_file, "w", encoding="utf-8") as f:
            json.dump(stamps, f)
    return 0


def main():
    if sys.argv[1] == "configure":
        return configure(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
    return take(sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
