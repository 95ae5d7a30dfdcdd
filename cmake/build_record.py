#!/usr/bin/env python3
"""Writes the build record of installer.exe: plain text that says what went into it, so
that a shipped file can be traced later to its commit, its options and its inputs.

Usage: build_record.py BUILD_DIR SOURCE_DIR IMAGE RECORD BUILD_TYPE COMPILER

Keys and passwords stay out of it: a file option is its path and the sha256 of its bytes,
and the password file is its path alone (the hash of a short password would give it away).
"""
import hashlib
import json
import os
import subprocess
import sys
import time

OPTIONS = ("HomePageHost", "MainProgramImage", "BannerPicture", "WindowIcon", "SigningCertificate",
           "SigningKey", "SigningPkcs12", "SigningPasswordFile", "TimestampUrl", "CompressPayloads")
# The files as embedded: the copies the build took, under their fixed names.
EMBEDDED = (("MainProgramImage", "payloads/main_program.exe"),
            ("HomePageSettings", "payloads/home_page_settings.ini"),
            ("BannerPicture", "pictures/banner.jpg"),
            ("WindowIcon", "pictures/window_icon.ico"))
SIGNER_FILES = ("SigningCertificate", "SigningKey", "SigningPkcs12")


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


def main():
    build_dir, source_dir, image, record, build_type, compiler = sys.argv[1:7]
    with open(os.path.join(build_dir, "inputs", "options.json"), encoding="utf-8") as f:
        options = json.load(f)
    # The host a variant of scripts/release --hosts was built for.
    with open(os.path.join(build_dir, "payloads", "home_page_host.txt"), encoding="utf-8") as f:
        options["HomePageHost"] = f.read()

    if any(options[name] for name in SIGNER_FILES):
        with open(os.path.join(build_dir, "signing", "signature.json"), encoding="utf-8") as f:
            signed = json.load(f)
        when = time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime(signed["time"]))
        signature = f"'{signed['subject']}', issued by '{signed['issuer']}', at {when} ({signed['time source']})"
    else:
        signature = "none"

    width = max(map(len, OPTIONS)) + 2
    lines = ["Build record of installer.exe", "",
             "commit".ljust(width) + commit_line(source_dir),
             "build type".ljust(width) + build_type,
             "compiler".ljust(width) + compiler,
             "signature".ljust(width) + signature, "", "Options"]
    for name in OPTIONS:
        value = options[name]
        if name == "MainProgramImage" and not value:
            value = "(empty: the project's stand-in)"
        elif name == "SigningPasswordFile" and value:
            value += "  (its content is not recorded)"
        lines.append("  " + name.ljust(width) + (value or "(empty)"))
    lines += ["", "sha256 of the inputs and the output"]
    for name, path in EMBEDDED:
        lines.append(f"  {sha256(os.path.join(build_dir, path))}  {name}")
    for name in SIGNER_FILES:
        if options[name]:
            lines.append(f"  {sha256(options[name])}  {name}")
    lines.append(f"  {sha256(image)}  installer.exe")

    with open(record + ".writing", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(record + ".writing", record)
    return 0


if __name__ == "__main__":
    sys.exit(main())
