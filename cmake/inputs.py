#!/usr/bin/env python3
"""The build options, and the one place that names them and the files made of them: their
list is declared to CMake from here, checked when the build is configured, and the files
among them taken into the build folder under fixed names when it is built.

  inputs.py options                               each option and its meaning, a line each
  inputs.py declare BUILD_DIR SOURCE_DIR          BUILD_DIR/inputs/declared.cmake
  inputs.py configure BUILD_DIR windows|host SOURCE_DIR OSSLSIGNCODE=PATH OPENSSL=PATH
  inputs.py take BUILD_DIR

declare writes the options' declarations (name, default, meaning) for CMake, and the list
of their names. configure reads each option's value from the environment variable
BUILD_OPTION_<name> (CMake would split a value at a semicolon or a bracket on a command
line), checks every option and prints one line for each one refused (the option, its
value and the reason), then exits 1. Otherwise it writes BUILD_DIR/inputs/options.json,
with relative paths made absolute against the folder CMake was started in, and
BUILD_DIR/inputs/resolved.cmake, which puts those absolute paths into the cache and names
the fixed files of the build (the taken copies, the settings) for CMake.

take checks each file again when it has changed since it was last taken, and copies it
to its fixed name: only those names reach the assembler, the resource compiler and the
shell, so that no character of a path is read as anything but itself.
"""
import json
import os
import shutil
import struct
import sys
from typing import NamedTuple

import check_picture
import host_name
from refusal import Refused, file_problem, refuse, shown


class Option(NamedTuple):
    name: str
    default: str  # "{source}" stands for the source folder
    meaning: str
    file: bool = False  # it names a file
    taken: str = None  # the fixed name, in the build folder, of the copy the build takes of it
    secret: bool = False  # nothing of its content is recorded
    switch: bool = False  # ON or OFF


# What a vendor's build may change, in the order the build record and scripts/release list it.
OPTIONS = (
    Option("HomePageHost", "search.example.com",
           "Bare ASCII host of the public web search portal written into the settings"),
    Option("MainProgramImage", "", "32-bit Windows program shipped as quavel.exe; empty for the project's stand-in",
           file=True, taken="payloads/main_program.exe"),
    Option("BannerPicture", "{source}/assets/banner.jpg",
           "Baseline JPEG with three components, drawn across the top of the window",
           file=True, taken="pictures/banner.jpg"),
    Option("WindowIcon", "{source}/assets/window_icon.ico",
           "Icon file with one 128 x 128 image at 32 bits per pixel stored as a DIB",
           file=True, taken="pictures/window_icon.ico"),
    Option("SigningCertificate", "",
           "PEM certificate with its chain to sign installer.exe with; empty for no signature", file=True),
    Option("SigningKey", "", "PEM private key of SigningCertificate", file=True),
    Option("SigningPkcs12", "", "PKCS#12 file with certificate, chain and key, instead of the two PEM files",
           file=True),
    Option("SigningPasswordFile", "",
           "File whose first line is the password of SigningKey or SigningPkcs12; empty for none",
           file=True, secret=True),
    Option("TimestampUrl", "", "RFC 3161 time-stamping server for the signature; empty for none"),
    Option("TimestampRoots", "",
           "PEM file of roots trusted for TimestampUrl's time stamps, beside the signer's and this machine's",
           file=True),
    Option("CompressPayloads", "OFF",
           "Store the main program compressed in installer.exe, decoded when it is installed", switch=True),
)
NAMES = tuple(option.name for option in OPTIONS)
FILE_OPTIONS = tuple(option.name for option in OPTIONS if option.file)
# What take copies, and where to: the names the rest of the build uses.
TAKEN = {option.name: option.taken for option in OPTIONS if option.taken}
# The signer's files, read where they are (cmake/signer.py), and those of them recorded.
SIGNER_FILES = tuple(option.name for option in OPTIONS if option.file and not option.taken)
RECORDED_SIGNER_FILES = tuple(option.name for option in OPTIONS
                              if option.file and not option.taken and not option.secret)
# The files the build makes of HomePageHost: the host alone, the settings text and the
# settings as embedded (GBK with CR LF).
HOST_FILE = "payloads/home_page_host.txt"
SETTINGS_TEXT = "payloads/home_page_settings.utf8"
SETTINGS = "payloads/home_page_settings.ini"
# What installer.exe carries, as embedded, in the build record's order.
EMBEDDED = (("MainProgramImage", TAKEN["MainProgramImage"]), ("HomePageSettings", SETTINGS),
            ("BannerPicture", TAKEN["BannerPicture"]), ("WindowIcon", TAKEN["WindowIcon"]))
# Where configure writes the options' values for the build steps.
OPTIONS_FILE = "inputs/options.json"
ENVIRONMENT_PREFIX = "BUILD_OPTION_"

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
        import signer  # which reads this module's tables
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


def declarations(source_dir):
    """The CMake code that declares every option, with its default and meaning, and lists
    their names as build_options."""
    lines = []
    for option in OPTIONS:
        default = option.default.format(source=source_dir)
        if option.switch:
            lines.append(f"option({option.name} {bracket(option.meaning)} {default})\n")
        else:
            lines.append(f"set({option.name} {bracket(default)} CACHE STRING {bracket(option.meaning)})\n")
        if option.file:
            # A folder configured before file options were strings may hold them as FILEPATHs.
            lines.append(f"set_property(CACHE {option.name} PROPERTY TYPE STRING)\n")
    lines.append(f"set(build_options {' '.join(NAMES)})\n")
    return "".join(lines)


def options_file(build_dir):
    return os.path.join(build_dir, OPTIONS_FILE)


def read_options(build_dir):
    """The options as configure took them, with the tools the signer runs."""
    with open(options_file(build_dir), encoding="utf-8") as f:
        return json.load(f)


def configure(build_dir, platform, source_dir, tools):
    """TOOLS are NAME=PATH of the tools the signer runs, which options.json holds too."""
    options = {name: os.environ.get(ENVIRONMENT_PREFIX + name, "") for name in NAMES}
    options.update(tool.split("=", 1) for tool in tools)
    resolved = []
    for option in FILE_OPTIONS:
        if options[option] and not os.path.isabs(options[option]):
            options[option] = os.path.abspath(options[option])
            resolved.append(f"set_property(CACHE {option} PROPERTY VALUE {bracket(options[option])})\n")
    lines = refusals(options, platform, source_dir)
    if lines:
        print("\n".join(lines))
        return 1
    # The build's fixed files, for CMake: the copies taken (taken_<option>, and taken_files
    # those that the options name), the host and settings files, this file of the options.
    fixed = {f"taken_{option}": name for option, name in TAKEN.items()}
    fixed.update(home_page_host_file=HOST_FILE, settings_text=SETTINGS_TEXT, settings=SETTINGS,
                 options_file=OPTIONS_FILE)
    for variable, name in fixed.items():
        resolved.append(f"set({variable} {bracket(os.path.join(build_dir, name))})\n")
    taken = [bracket(os.path.join(build_dir, name)) for option, name in TAKEN.items() if options[option]]
    resolved.append(f"set(taken_files {' '.join(taken)})\n")
    folder = os.path.join(build_dir, "inputs")
    write_if_changed(options_file(build_dir), json.dumps(options, indent=1, sort_keys=True) + "\n")
    write_if_changed(os.path.join(folder, "resolved.cmake"), "".join(resolved))
    return 0


def take(build_dir):
    options = read_options(build_dir)
    stamps_file = os.path.join(build_dir, "inputs", "taken.json")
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
    command = sys.argv[1]
    if command == "options":
        print("".join(f"{option.name}\t{option.meaning}\n" for option in OPTIONS), end="")
        return 0
    if command == "declare":
        write_if_changed(os.path.join(sys.argv[2], "inputs", "declared.cmake"), declarations(sys.argv[3]))
        return 0
    if command == "configure":
        return configure(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
    return take(sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
