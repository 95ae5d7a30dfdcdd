#!/usr/bin/env python3
"""The mistakes a vendor can make releasing with scripts/release, one row each: every one
is refused with one line that names the option and the reason, no CMake call stack or
Python traceback, and no installer left behind; the paths that can be handled are, with
the named bytes embedded and no character of them run or evaluated. Each row releases
in a folder of its own, several at once, and each is a subtest named by its row.

Usage: mistakes_test.py WIN32_BUILD_DIR (a build of this tree, for its stand-in program)
"""
import concurrent.futures
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from release_support import (DAY, RELEASE, SOURCE, Signers, TimeStampServer, check_rows, installers_left, release,
                             said_lines, with_output)

TREE = os.path.abspath(sys.argv[1])
KNOWN = ("HomePageHost MainProgramImage BannerPicture WindowIcon SigningCertificate SigningKey SigningPkcs12 "
         "SigningPasswordFile TimestampUrl TimestampRoots CompressPayloads CMAKE_BUILD_TYPE")
STANDIN = os.path.join(TREE, "bin", "quavel.exe")


class Refused:
    """The release fails, and one line of its output is exactly LINE (a regular
    expression where PATTERN is set; each of them, given a list)."""

    def __init__(self, line, pattern=False, earlier_installer_stays=False):
        self.lines = [text if pattern else re.escape(text) for text in ([line] if isinstance(line, str) else line)]
        self.earlier_installer_stays = earlier_installer_stays

    def failure(self, result, out):
        lines = said_lines(result)
        if result.returncode == 0:
            return "released, but should have been refused"
        for wanted in self.lines:
            if not any(re.fullmatch(wanted, line) for line in lines):
                return f"refused without the line /{wanted}/"
        if any("Call Stack" in line or "Traceback" in line for line in lines):
            return "the refusal comes with a call stack or a traceback"
        left = installers_left(out)
        if left and not self.earlier_installer_stays:
            return f"an installer is left behind: {left}"
        return None


class Embedded:
    """The release succeeds and carries the main program's marked bytes, not a decoy's,
    and nothing ran that the path spelt out."""

    def __init__(self, marker, decoy=None):
        self.marker, self.decoy = marker, decoy

    def failure(self, result, out):
        if result.returncode:
            return "refused, but should have been released"
        with open(os.path.join(out, "bin", "installer.exe"), "rb") as f:
            carried = f.read()
        if self.marker not in carried:
            return "the installer does not carry the named main program"
        if self.decoy and self.decoy in carried:
            return "the installer carries the file the path turns into once evaluated"
        return None


class Signed:
    """The release succeeds, says it signed, and the signature verifies with the root."""

    def __init__(self, signers):
        self.signers = signers

    def failure(self, result, out):
        if result.returncode:
            return "refused, but should have been signed"
        if not any(line.startswith("scripts/release: signed and verified: ") for line in said_lines(result)):
            return "it does not say that it signed"
        verified = subprocess.run(["osslsigncode", "verify", "-CAfile", self.signers.root[1],
                                   "-in", os.path.join(out, "bin", "installer.exe")], capture_output=True)
        return None if verified.returncode == 0 else "the signature does not verify"


class Stamped(Signed):
    """Signed, and the build record gives the time stamp: its time and its server's name."""

    def __init__(self, signers, authority, url):
        super().__init__(signers)
        self.line = rf"time stamp +[0-9-]+ [0-9:]+ UTC, by '{re.escape(authority)}' \({re.escape(url)}\)"

    def failure(self, result, out):
        failure = super().failure(result, out)
        if failure:
            return failure
        with open(os.path.join(out, "bin", "installer.record.txt"), encoding="utf-8") as f:
            record = f.read().splitlines()
        if not any(re.fullmatch(self.line, line) for line in record):
            return f"the build record has no line /{self.line}/"
        return None


class Untouched:
    """The command ends as EXIT says, with a line matching LINE, without running the
    bootstrap and without changing the folder of the release."""

    def __init__(self, exit_status, line):
        self.exit_status, self.line = exit_status, line

    def failure(self, result, out):
        if result.returncode != self.exit_status:
            return f"exit status {result.returncode}, not {self.exit_status}"
        lines = said_lines(result)
        if not any(re.fullmatch(self.line, line) for line in lines):
            return f"no line /{self.line}/"
        if any(line.startswith("bootstrap:") for line in lines):
            return "the bootstrap ran"
        if not os.path.exists(os.path.join(out, "keep")) and not os.path.isfile(out):
            return "the folder of the release was changed"
        return None


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return path


def standin():
    with open(STANDIN, "rb") as f:
        return f.read()


def with_machine(data, machine):
    data = bytearray(data)
    (offset,) = struct.unpack_from("<I", data, 0x3C)
    struct.pack_into("<H", data, offset + 4, machine)
    return bytes(data)


def main_program_at(scratch, name, data):
    return ["-DMainProgramImage=" + write(os.path.join(scratch, "programs", name), data)]


def build_rows(scratch, signers, time_stamp_servers):
    programs = os.path.join(scratch, "programs")
    rows = []

    def refused_program(name, data, reason):
        path = write(os.path.join(programs, name), data) if data is not None else os.path.join(programs, name)
        rows.append((name, ["-DMainProgramImage=" + path], {},
                     Refused(f"MainProgramImage '{path}' is refused: {reason}")))

    # The main program: only a 32-bit Windows program that a payload's length can hold.
    refused_program("text", b"not a program\n", "it is not a Windows program: it does not begin with 'MZ'")
    with open(shutil.which("true"), "rb") as f:
        refused_program("elf", f.read(), "it is an ELF program, not a Windows one")
    refused_program("empty", b"", "it is empty")
    refused_program("missing", None, "it cannot be read (No such file or directory)")
    os.makedirs(os.path.join(programs, "folder"))
    refused_program("folder", None, "it is a folder, not a file")
    refused_program("dos-only", standin()[:0x3C] + struct.pack("<I", 1 << 20),
                    "it is not a Windows program: there is no PE header where its DOS header points")
    refused_program("x64", with_machine(standin(), 0x8664),
                    "it is a Windows program for x64, not for 32-bit x86 (i386)")
    huge = write(os.path.join(programs, "4gib"), standin())
    os.truncate(huge, 1 << 32)  # sparse: the check reads the size and the headers only
    rows.append(("4gib", ["-DMainProgramImage=" + huge], {}, Refused(
        f"MainProgramImage '{huge}' is refused: it is 4294967296 bytes long; "
        "a payload's 32-bit length holds at most 4294967295")))
    broken = write(os.path.join(programs, "line\nbreak.exe"), standin())
    shown = broken.replace("\n", "\\n")
    rows.append(("line-break", ["-DMainProgramImage=" + broken], {}, Refused(
        f"MainProgramImage '{shown}' is refused: it holds a line break, which CMake's cache cannot keep")))

    # Paths the shell, CMake and the assembler would read as something else: the named
    # bytes are embedded all the same, and nothing the path spells out runs.
    def embedded(name, folder, decoy_folder=None):
        marker = f"-- main program of row {name} --".encode()
        path = write(os.path.join(programs, folder, "quavel.exe"), standin() + marker)
        decoy = None
        if decoy_folder:
            decoy = f"-- decoy of row {name} --".encode()
            write(os.path.join(programs, decoy_folder, "quavel.exe"), standin() + decoy)
        rows.append((name, ["-DMainProgramImage=" + path], {}, Embedded(marker, decoy)))

    embedded("quote", 'a"quote')
    embedded("semicolon", "a;semicolon")
    embedded("backslash", "a\\backslash", decoy_folder="a/backslash")
    embedded("backtick", "a`touch side-effect`backtick")
    embedded("generator-expression", "a$<1:X>b", decoy_folder="aXb")

    # Signing: each signer that cannot give a signature that verifies is refused before
    # anything is signed.
    def pem(name, chain, key, reason, environment=None, password=None, pattern=False):
        arguments = ["-DSigningCertificate=" + chain, "-DSigningKey=" + key]
        if password:
            arguments.append("-DSigningPasswordFile=" + password)
        rows.append((name, arguments, environment or {}, Refused(reason, pattern)))

    good_key, good_leaf, good_chain = signers.issue("Throwaway release signer")
    expired_key, _, expired_chain = signers.issue("Expired signer", start=signers.now - 400 * DAY,
                                                  end=signers.now - 30 * DAY)
    pem("expired", expired_chain, expired_key,
        rf"SigningCertificate '{re.escape(expired_chain)}' is refused: it expired on [0-9-]+ [0-9:]+ UTC", pattern=True)
    tls_key, _, tls_chain = signers.issue("Web server", usage="serverAuth")
    pem("tls-only", tls_chain, tls_key, f"SigningCertificate '{tls_chain}' is refused: it is not for code "
        "signing: its extended key usage is TLS Web Server Authentication")
    pem("no-chain", good_leaf, good_key,
        f"SigningCertificate '{good_leaf}' is refused: its chain stops at 'CN=Throwaway release signer': its "
        "issuer 'CN=Throwaway test root' is neither in the file nor trusted by this machine; give the chain up "
        "to its root")
    pem("mismatched-key", good_chain, tls_key,
        f"SigningKey '{tls_key}' is refused: it is not the key of the certificate 'CN=Throwaway release signer'")
    before = signers.now - 2 * DAY
    pem("signing-time-before-start", good_chain, good_key,
        rf"SigningCertificate '{re.escape(good_chain)}' is refused: it is valid from [0-9-]+ [0-9:]+ UTC, after the "
        r"signing time [0-9-]+ [0-9:]+ UTC \(SOURCE_DATE_EPOCH\); set SOURCE_DATE_EPOCH to a time it covers",
        environment={"SOURCE_DATE_EPOCH": str(before)}, pattern=True)
    password = signers.password_file("password", "throwaway password\n")
    wrong = signers.password_file("wrong-password", "not the password\n")
    empty = signers.password_file("empty-password", "")
    encrypted = signers.encrypted_key(good_key, password)
    pem("encrypted-key-without-password", good_chain, encrypted,
        f"SigningKey '{encrypted}' is refused: it is encrypted; name the file holding its password with "
        "SigningPasswordFile")
    pem("encrypted-key-wrong-password", good_chain, encrypted,
        f"SigningPasswordFile '{wrong}' is refused: its password does not open SigningKey", password=wrong)
    protected = signers.pkcs12(good_key, good_chain, "throwaway password")
    rows.append(("pkcs12-wrong-password", ["-DSigningPkcs12=" + protected, "-DSigningPasswordFile=" + wrong], {},
                 Refused(f"SigningPasswordFile '{wrong}' is refused: its password does not open SigningPkcs12")))
    rows.append(("pkcs12-empty-password-file-for-a-password", ["-DSigningPkcs12=" + protected,
                                                               "-DSigningPasswordFile=" + empty], {},
                 Refused(f"SigningPasswordFile '{empty}' is refused: its password does not open SigningPkcs12")))

    # Signers that do sign: a password file opens an encrypted PEM key, an empty one is
    # the empty password, and a PKCS#12 file may be encrypted as older tools do (RC2).
    rows.append(("encrypted-key-with-password", ["-DSigningCertificate=" + good_chain, "-DSigningKey=" + encrypted,
                                                 "-DSigningPasswordFile=" + password], {}, Signed(signers)))
    open_pkcs12 = signers.pkcs12(good_key, good_chain, "")
    rows.append(("pkcs12-empty-password", ["-DSigningPkcs12=" + open_pkcs12, "-DSigningPasswordFile=" + empty], {},
                 Signed(signers)))
    legacy = signers.pkcs12(good_key, good_chain, "throwaway password", legacy=True)
    rows.append(("pkcs12-of-an-older-tool", ["-DSigningPkcs12=" + legacy, "-DSigningPasswordFile=" + password], {},
                 Signed(signers)))

    # A leaf whose key usage leaves out signatures: osslsigncode would sign with it.
    limited_key, _, limited_chain = signers.issue("Key encipherment only", usage="keyEnciphermentOnly")
    pem("key-usage-without-digital-signature", limited_chain, limited_key,
        f"SigningCertificate '{limited_chain}' is refused: its key may not make signatures: its key usage is Key "
        "Encipherment, without Digital Signature")

    # Time stamps, from servers of the test's own: one that stamps the signature, whose
    # root is the signer's own; one that stamps other data; one whose root only
    # TimestampRoots names; and a port where no server listens, asked a few times.
    def stamped(name, url, expectation, *more):
        rows.append((name, ["-DSigningCertificate=" + good_chain, "-DSigningKey=" + good_key,
                            "-DTimestampUrl=" + url, *more], {}, expectation))

    server, foreign_server, foreign_root = time_stamp_servers
    stamped("time-stamp", server.url + "/good",
            Stamped(signers, "CN=Throwaway time-stamp server", server.url + "/good"))
    stamped("time-stamp-for-other-data", server.url + "/other", Refused(
        f"TimestampUrl '{server.url}/other' is refused: its time stamp is for other data: the message imprint is "
        "not the digest of the signature it stamps"))
    stamped("time-stamp-of-an-untrusted-root", foreign_server.url + "/good", Refused(
        rf"TimestampUrl '{re.escape(foreign_server.url)}/good' is refused: its time stamp does not verify with the "
        r"time-stamping roots \(the signer's, TimestampRoots' and this machine's\): .*unable to get local issuer "
        r"certificate", pattern=True))
    stamped("time-stamp-root-named", foreign_server.url + "/good",
            Stamped(signers, "CN=Time-stamp server of another root", foreign_server.url + "/good"),
            "-DTimestampRoots=" + foreign_root)
    with socket.socket() as unused:
        unused.bind(("127.0.0.1", 0))
        down = f"http://127.0.0.1:{unused.getsockname()[1]}/"
    stamped("time-stamp-server-down", down, Refused(
        rf"TimestampUrl '{re.escape(down)}' is refused: the time-stamp server gave no time stamp in 3 tries: .+",
        pattern=True))

    # A signature that does not verify once made: signed, then one byte of it flipped by a
    # stand-in for osslsigncode ahead of the real one on the PATH.
    tools = os.path.join(scratch, "tools")
    write(os.path.join(tools, "osslsigncode"), f"""#!/bin/sh
"{shutil.which('osslsigncode')}" "$@" || exit
[ "$1" = sign ] || exit 0
for last; do :; done
python3 -c 'import sys; f = open(sys.argv[1], "r+b"); f.seek(4096); b = f.read(1); f.seek(4096); f.write(bytes([b[0] ^ 1]))' "$last"
""".encode())
    os.chmod(os.path.join(tools, "osslsigncode"), 0o755)
    rows.append(("signature-that-does-not-verify", ["-DSigningCertificate=" + good_chain, "-DSigningKey=" + good_key],
                 {"PATH": tools + os.pathsep + os.environ["PATH"]},
                 Refused(rf"SigningCertificate '{re.escape(good_chain)}' is refused: the signed installer does not "
                         r"verify: .+", pattern=True)))

    # The script's own arguments.
    rows.append(("misspelt-option", ["-DHomepageHost=search.example.com"], {}, Refused(
        f"scripts/release: unknown option 'HomepageHost' (did you mean HomePageHost?); known options: {KNOWN}")))
    rows.append(("unknown-argument", ["--host", "search.example.com"], {}, Refused(
        "scripts/release: unknown argument '--host'; see scripts/release --help")))
    rows.append(("scheme-in-host", ["-DHomePageHost=https://search.example.com"], {}, Refused(
        "HomePageHost 'https://search.example.com' is refused: it begins with a scheme ('https://'); give the "
        "host alone: 'search.example.com'")))
    hosts = write(os.path.join(scratch, "hosts"), b"a.example.com\nsearch.example.com:8080\n")
    rows.append(("port-in-hosts-file", ["--hosts", hosts], {}, Refused(
        f"--hosts '{hosts}' line 2: HomePageHost 'search.example.com:8080' is refused: it has a port (':8080'); "
        "give the host alone: 'search.example.com'")))
    # A byte-order mark before the first host is no part of it; a host that is valid but
    # too long for its variant's file names, and a control character, shown escaped.
    long_host = ".".join(["a" * 63, "b" * 63, "c" * 63, "d" * 48])
    hosts = write(os.path.join(scratch, "hosts-with-a-bom"),
                  ("\ufeffa.example.com\n" + long_host + "\nb\x01c.example.com\n").encode())
    rows.append(("bom-long-host-and-control-character-in-hosts-file", ["--hosts", hosts], {}, Refused([
        f"--hosts '{hosts}' line 2: HomePageHost '{long_host}' is refused: it is 240 characters long; a partner's "
        "host has at most 234, so that the name of its variant's build record, installer-<host>.record.txt, fits "
        "the 255 bytes a file name may have",
        f"--hosts '{hosts}' line 3: HomePageHost 'b\\x01c.example.com' is refused: it holds '\\x01', which a host "
        "name cannot: only letters, digits, hyphens and dots"])))
    return rows


# Rows about the folder of the release and the script's own arguments: (name, arguments,
# how the folder is found, expectation). Where the arguments are taken, the first check
# after them says so, and refuses; the folder of a row that could go further is a file,
# which the release refuses before anything else.
def folder_rows(scratch):
    hosts = write(os.path.join(scratch, "hosts-of-the-argument-rows"), b"a.example.com\n")
    missing = os.path.join(scratch, "no-such-hosts-file")
    both = "scripts/release: --hosts names the hosts; give no -DHomePageHost beside it"
    usage = r"Usage: scripts/release \[--hosts FILE \[--jobs N\]\] \[-DOption=value \.\.\.\]"
    return [
        ("help", ["--help"], "release", Untouched(0, usage)),
        ("short-help", ["-h"], "release", Untouched(0, usage)),
        ("foreign-build-folder", [], "foreign", Untouched(1, r"scripts/release: RELEASE_BUILD_DIR '.*' is refused: it "
                                                          "holds files, and no release made it; name a new or empty "
                                                          "folder")),
        ("file-as-build-folder", [], "file", Untouched(1, r"scripts/release: RELEASE_BUILD_DIR '.*' is refused: it is "
                                                       "not a folder")),
        # As CMake takes them: -D and the assignment as two arguments, a type after the
        # name; --hosts=FILE as --hosts FILE.
        ("define-as-two-arguments", ["-D", "HomePageHost=a.example.com", "--hosts", hosts], "file",
         Untouched(1, re.escape(both))),
        ("define-with-a-type", ["-DHomePageHost:STRING=a.example.com", "--hosts", hosts], "file",
         Untouched(1, re.escape(both))),
        ("hosts-with-an-equals-sign", ["--hosts=" + missing], "release",
         Untouched(1, re.escape(f"scripts/release: --hosts '{missing}' is refused: it is not a file"))),
        ("hosts-with-an-equals-sign-and-a-host", [f"--hosts={hosts}", "-DHomePageHost=a.example.com"], "file",
         Untouched(1, re.escape(both))),
        # Refused, as CMake refuses them or would take them for something else.
        ("define-without-a-value", ["-DHomePageHost"], "file", Untouched(1, re.escape(
            "scripts/release: '-DHomePageHost' gives no value: write -DOption=value"))),
        ("define-without-anything", ["-D"], "file", Untouched(1, re.escape("scripts/release: -D needs an option"))),
        ("part-of-an-option-name", ["-DPageHost=a.example.com"], "file", Untouched(1, re.escape(
            f"scripts/release: unknown option 'PageHost'; known options: {KNOWN}"))),
        ("hosts-and-a-host", ["-DHomePageHost=a.example.com", "--hosts", hosts], "file", Untouched(1, re.escape(both))),
    ]


def run_folder_row(scratch, name, arguments, kind, expectation):
    out = os.path.join(scratch, "out-" + name)
    if kind == "file":
        write(out, b"a file of the vendor's\n")
    else:
        os.makedirs(out)
        if kind == "release":
            write(os.path.join(out, ".release-build-folder"), b"")
        write(os.path.join(out, "keep"), b"a file of the vendor's\n")
    result = release(arguments, out)
    return with_output(result, expectation.failure(result, out))


def run_row(scratch, name, arguments, environment, expectation):
    out = os.path.join(scratch, "out-" + name)
    result = release(arguments, out, environment)
    return with_output(result, expectation.failure(result, out))


def run_build_folder_row(scratch):
    """A build folder whose path holds blanks, a dollar and a backtick command: the
    release builds, and nothing the path spells out runs."""
    out = os.path.join(scratch, "out of the vendor's $HOME `touch side-effect`")
    result = release([], out)
    failure = None if result.returncode == 0 else "refused, but should have been released"
    return with_output(result, failure)


def run_clone_row(scratch):
    """A copy of the sources under a path with a dollar: the release builds, and gives
    the tree's own bytes."""
    clone = os.path.join(scratch, "clone$HOME")
    listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z"], capture_output=True, check=True).stdout
    for name in listed.decode().split("\0"):
        if name and os.path.isfile(os.path.join(SOURCE, name)):
            os.makedirs(os.path.dirname(os.path.join(clone, name)), exist_ok=True)
            shutil.copy2(os.path.join(SOURCE, name), os.path.join(clone, name))
    os.symlink(os.path.realpath(os.path.join(SOURCE, ".deps")), os.path.join(clone, ".deps"))
    out = os.path.join(scratch, "out-clone")
    env = dict(os.environ, RELEASE_BUILD_DIR=out)
    result = subprocess.run([os.path.join(clone, "scripts", "release")], env=env, capture_output=True, text=True)
    failure = None
    if result.returncode:
        failure = "refused, but should have been released"
    else:
        with open(os.path.join(out, "bin", "installer.exe"), "rb") as a, \
                open(os.path.join(TREE, "bin", "installer.exe"), "rb") as b:
            if a.read() != b.read():
                failure = "the clone's installer differs from the tree's"
    return with_output(result, failure)


def run_build_time_rows(scratch, signers, chain, key):
    """Inputs that were fine when the build was configured and are not when it is built:
    the build refuses each with one line. A main program replaced by a text file is
    refused when it is taken (the installer built before it stays); a signing time moved
    before the certificate's start is refused when signing, and the installer.exe signed
    before is gone. {row: failure or None}"""
    out = os.path.join(scratch, "out-build-time")
    program = write(os.path.join(scratch, "programs", "replaced", "quavel.exe"), standin())
    first = release(["-DMainProgramImage=" + program, "-DSigningCertificate=" + chain, "-DSigningKey=" + key], out)
    rows = ("main-program-replaced-after-configure", "signing-time-moved-after-configure")
    if first.returncode:
        return dict.fromkeys(rows, with_output(first, "the first release failed"))

    def build(environment=None):
        env = dict(os.environ, **(environment or {}))
        return subprocess.run(["cmake", "--build", out, "--target", "release"], env=env, capture_output=True,
                              text=True)

    failures = {}
    write(program, b"not a program\n")
    replaced = Refused(f"MainProgramImage '{program}' is refused: it is not a Windows program: it does not begin "
                       "with 'MZ'", earlier_installer_stays=True)
    result = build()
    failures[rows[0]] = with_output(result, replaced.failure(result, out))
    write(program, standin())
    moved = Refused(rf"SigningCertificate '{re.escape(chain)}' is refused: it is valid from .+", pattern=True)
    result = build({"SOURCE_DATE_EPOCH": str(signers.now - 2 * DAY)})
    failures[rows[1]] = with_output(result, moved.failure(result, out))
    return failures


def run_password_row(scratch, signers):
    """SIGTERM while signing with an encrypted key, the signer a stand-in that waits: once
    the release has ended, nothing of the password is left under its temporary folder or
    its build folder."""
    words = "throwaway password of the SIGTERM row"
    password = signers.password_file("sigterm-password", words + "\n")
    key, _, chain = signers.issue("Signer of the SIGTERM row")
    encrypted = signers.encrypted_key(key, password)
    tools, temporary = os.path.join(scratch, "waiting-signer"), os.path.join(scratch, "tmp-of-the-sigterm-row")
    os.makedirs(temporary)
    mark = os.path.join(tools, "signing")
    write(os.path.join(tools, "osslsigncode"), f"""#!/bin/sh
[ "$1" = sign ] || exec "{shutil.which('osslsigncode')}" "$@"
while [ $# -gt 1 ]; do [ "$1" = -readpass ] && [ -r "$2" ] && echo readable >"{mark}"; shift; done
exec sleep 120
""".encode())
    os.chmod(os.path.join(tools, "osslsigncode"), 0o755)
    out = os.path.join(scratch, "out-sigterm")
    env = dict(os.environ, RELEASE_BUILD_DIR=out, TMPDIR=temporary, PATH=tools + os.pathsep + os.environ["PATH"])
    release_run = subprocess.Popen([RELEASE, "-DSigningCertificate=" + chain, "-DSigningKey=" + encrypted,
                                    "-DSigningPasswordFile=" + password], env=env, start_new_session=True,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    waited = 0
    while not os.path.exists(mark) and release_run.poll() is None and waited < 300:
        time.sleep(0.1)
        waited += 0.1
    if not os.path.exists(mark):
        release_run.kill()
        said = release_run.communicate()[0].decode()
        return with_output(subprocess.CompletedProcess([], 1, said, ""), "the stand-in signer never signed")
    os.killpg(release_run.pid, signal.SIGTERM)
    said = release_run.communicate(timeout=60)[0].decode("utf-8", "replace")
    result = subprocess.CompletedProcess([], release_run.returncode, said, "")
    with open(mark) as f:
        if f.read().strip() != "readable":
            return with_output(result, "the password was not handed to the signer")
    for folder in (temporary, out):
        for where, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(where, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    with open(path, "rb") as f:
                        if words.encode() in f.read():
                            return with_output(result, f"the password is left in {path}")
    return None


class Mistakes(unittest.TestCase):
    def test_rows(self):
        with tempfile.TemporaryDirectory(prefix="release-mistakes.") as scratch:
            signers = Signers(os.path.join(scratch, "signers"))
            # Signed at a time the throwaway certificates cover.
            os.environ["SOURCE_DATE_EPOCH"] = str(signers.signing_time)
            stamper_key, stamper, _ = signers.issue("Throwaway time-stamp server", usage="timeStamping")
            others = Signers(os.path.join(scratch, "other-root"), "Throwaway root of another time-stamp server")
            foreign_key, foreign, _ = others.issue("Time-stamp server of another root", usage="timeStamping")
            servers = (TimeStampServer(os.path.join(scratch, "tsa"), stamper_key, stamper),
                       TimeStampServer(os.path.join(scratch, "foreign-tsa"), foreign_key, foreign), others.root[1])
            rows = build_rows(scratch, signers, servers)
            key, _, chain = signers.issue("Signer of the build-time row")
            with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
                jobs = {row[0]: pool.submit(run_row, scratch, *row) for row in rows}
                jobs.update({row[0]: pool.submit(run_folder_row, scratch, *row) for row in folder_rows(scratch)})
                jobs["build-folder-path"] = pool.submit(run_build_folder_row, scratch)
                jobs["clone-path"] = pool.submit(run_clone_row, scratch)
                jobs["sigterm-while-signing"] = pool.submit(run_password_row, scratch, signers)
                build_time = pool.submit(run_build_time_rows, scratch, signers, chain, key)
                check_rows(self, jobs)
                check_rows(self, build_time.result())
            for server in servers[:2]:
                server.close()
            with self.subTest(row="no-command-spelt-out-in-a-path-ran"):
                found = subprocess.run(["find", scratch, "-name", "side-effect"], capture_output=True, text=True).stdout
                self.assertEqual(found, "", "a command spelt out in a path ran")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
