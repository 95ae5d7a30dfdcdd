#!/usr/bin/env python3
"""Writes the build record of installer.exe: plain text that says what went into it, so
that a shipped file can be traced later to its commit, its options and its inputs.

Usage: build_record.py BUILD_DIR SOURCE_DIR IMAGE RECORD SIGNATURE BUILD_TYPE COMPILER COMPILER_PATH LINKER

SIGNATURE is what cmake/signer.py wrote of the signature, read when the options name a signer.

Keys and passwords stay out of it: a file option is its path and the sha256 of its bytes,
and the password file is its path alone (the hash of a short password would give it away).
scripts/release --hosts writes its variants' records with record_text() (cmake/variants.py).
"""
import hashlib
import json
import os
import subprocess
import sys
import time

import inputs
import tool_versions

FALSE = ("", "0", "OFF", "NO", "N", "FALSE", "IGNORE", "NOTFOUND")  # CMake's false values


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def git(source_dir, *arguments):
    done = subprocess.run(["git", "-C", source_dir, *arguments], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else None


# The folders the build reads installer.exe's sources from. A file there that git does
# not track is built only when a tracked file names it, but it may be named all the same
# (a header found before a system one of its name), so it counts as a change.
SOURCE_FOLDERS = ("src", "assets", "cmake")


def commit_line(source_dir):
    commit = git(source_dir, "rev-parse", "HEAD")
    if commit is None:
        return "none: not built from a git checkout"
    changed = git(source_dir, "status", "--porcelain", "--untracked-files=no")
    untracked = git(source_dir, "status", "--porcelain", "--untracked-files=all", "--", *SOURCE_FOLDERS)
    return commit + (" with uncommitted changes" if changed or untracked else "")


def compressing(options):
    value = options["CompressPayloads"].upper()
    return value not in FALSE and not value.endswith("-NOTFOUND")


def tools(options, compiler_path, linker):
    return tool_versions.versions(compiler_path, linker, options["OSSLSIGNCODE"], options["OPENSSL"],
                                  compressing(options))


def when(seconds):
    return time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime(seconds))


def signature_lines(signed):
    """The record's lines of the signature that the signed image carries (signer.carried()),
    or of none."""
    if signed is None:
        return [("signature", "none")]
    lines = [("signature", f"'{signed['subject']}', issued by '{signed['issuer']}', at {when(signed['time'])} "
                           f"({signed['time source']})"),
             ("signer", "SHA-256 fingerprint " + signed["fingerprint"])]
    stamp = signed.get("time stamp")
    if stamp:
        lines.append(("time stamp", f"{when(stamp['time'])}, by '{stamp['authority']}' ({stamp['url']})"))
    else:
        lines.append(("time stamp", "none"))
    return lines


def input_sums(build_dir, options, settings=None, signer_files=None):
    """[(sha256, name)] of the inputs as embedded and of the signer's files. SETTINGS names the
    settings a variant embeds, SIGNER_FILES the bytes of the signer's files as read (both
    by default from the build)."""
    sums = []
    for name, path in inputs.EMBEDDED:
        if name == "HomePageSettings" and settings:
            path = settings
        sums.append((sha256(os.path.join(build_dir, path)), name))
    for name in inputs.RECORDED_SIGNER_FILES:
        if options.get(name):
            if signer_files is not None:
                sums.append((hashlib.sha256(signer_files[name]).hexdigest(), name))
            else:
                sums.append((sha256(options[name]), name))
    return sums


def record_text(commit, build_type, compiler, tool_list, signed, options, sums):
    """The build record: SUMS are [(sha256, name)] of the inputs and of installer.exe."""
    width = max(map(len, inputs.NAMES)) + 2
    heads = [("commit", commit), ("build type", build_type), ("compiler", compiler)] + signature_lines(signed)
    lines = ["Build record of installer.exe", ""] + [name.ljust(width) + value for name, value in heads]
    lines += ["", "Tools"] + ["  " + name.ljust(width) + version for name, version in tool_list]
    lines += ["", "Options"]
    for name in inputs.NAMES:
        value = options.get(name, "")
        if name == "MainProgramImage" and not value:
            value = "(empty: the project's stand-in)"
        elif name == "SigningPasswordFile" and value:
            value += "  (its content is not recorded)"
        lines.append("  " + name.ljust(width) + (value or "(empty)"))
    lines += ["", "sha256 of the inputs and the output"]
    lines += [f"  {digest}  {name}" for digest, name in sums]
    return "\n".join(lines) + "\n"


def write_whole(path, text):
    """TEXT as PATH, written under another name first: PATH is never there cut short."""
    with open(path + ".writing", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".writing", path)


def main():
    build_dir, source_dir, image, record, signature, build_type, compiler, compiler_path, linker = sys.argv[1:10]
    options = inputs.read_options(build_dir)
    with open(os.path.join(build_dir, inputs.HOST_FILE), encoding="utf-8") as f:
        options["HomePageHost"] = f.read()

    signed = None
    if any(options[name] for name in inputs.RECORDED_SIGNER_FILES):
        with open(signature, encoding="utf-8") as f:
            signed = json.load(f)
    sums = input_sums(build_dir, options) + [(sha256(image), "installer.exe")]
    write_whole(record, record_text(commit_line(source_dir), build_type, compiler,
                                    tools(options, compiler_path, linker), signed, options, sums))
    return 0


if __name__ == "__main__":
    sys.exit(main())
