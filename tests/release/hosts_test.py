#!/usr/bin/env python3
"""Partner variants: scripts/release --hosts with three hosts, signed.

- Against a single signed release for each host: each variant is byte for byte that
  release, with the same build record; SHA256SUMS lists the variants in the file's order;
  each variant is said as it is made, with its time and the time left, and the variants'
  sha256sum lines come last.
- Stopped by SIGINT after its first variant (one at a time, a signer slowed down), with a
  second release into the same folder refused meanwhile: it says how many it made and
  that there is no SHA256SUMS, leaves no file cut short; started again, it keeps what it
  made and gives a folder identical to the run that was never stopped.
- The main program changed between two variants: the run fails, no SHA256SUMS.
- A full disk (a small tmpfs as the build folder, which is thereby a mount point): the run
  ends with one line, no SHA256SUMS, and every variant left is whole.

All the releases run at once, first; then each check is a test of its own, and each
host's a subtest.

Usage: hosts_test.py WIN32_BUILD_DIR (a build of this tree, for its stand-in program)
"""
import concurrent.futures
import hashlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

from release_support import RELEASE, Signers, release, said_lines

HOSTS = ["partner-a.example.com", "Partner-B.example.org", "c.example.net"]
STANDIN = os.path.join(os.path.abspath(sys.argv[1]), "bin", "quavel.exe")
ME = "scripts/release"


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def same_bytes(a, b):
    with open(a, "rb") as x, open(b, "rb") as y:
        return x.read() == y.read()


def listing(folder):
    """{name: bytes} of every file in FOLDER."""
    found = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            found[name] = f.read()
    return found


def stand_in_signer(folder, script):
    """A folder whose osslsigncode runs SCRIPT (sh) before the real one when it signs."""
    os.makedirs(folder)
    path = os.path.join(folder, "osslsigncode")
    with open(path, "w") as f:
        f.write(f"""#!/bin/sh
if [ "$1" = sign ]; then
{script}
fi
exec "{shutil.which('osslsigncode')}" "$@"
""")
    os.chmod(path, 0o755)
    return {"PATH": folder + os.pathsep + os.environ["PATH"]}


def whole_variants(folder):
    """Why a variant left in FOLDER is not whole (no record, or not the installer its record
    names), or None."""
    for name in os.listdir(folder):
        if name.endswith(".exe"):
            record = os.path.join(folder, name[:-len(".exe")] + ".record.txt")
            if not os.path.exists(record):
                return f"{name} has no record"
            with open(record) as f:
                if f"  {sha256(os.path.join(folder, name))}  installer.exe\n" not in f.read():
                    return f"{name} is not the installer its record names"
        elif not name.endswith(".record.txt"):
            return f"{name} is left"
    return None


def stopped_run(result, out, line, made_below):
    """Why a stopped run does not end as it should: exit status, its one line, no SHA256SUMS,
    nothing cut short, no work left; else None."""
    if result.returncode == 0:
        return "it ended with exit status 0"
    lines = said_lines(result)
    found = [re.fullmatch(line + r": ([0-9]+) of ([0-9]+) made, no SHA256SUMS", text) for text in lines]
    found = [match for match in found if match]
    if len(found) != 1:
        return f"no one line /{line}: N of M made, no SHA256SUMS/"
    made, total = map(int, found[0].groups())
    variants = os.path.join(out, "variants")
    if os.path.exists(os.path.join(variants, "SHA256SUMS")):
        return "a SHA256SUMS was written"
    left = len([name for name in os.listdir(variants) if name.endswith(".exe")])
    if made != left or made >= made_below or total != made_below:
        return f"it says {made} of {total} made, and {left} are there"
    if os.path.exists(os.path.join(out, "variant-work")):
        return "its work folder is left"
    return whole_variants(variants)


def interrupted_and_resumed(scratch, hosts_file, signer):
    """The run stopped by SIGINT after its first variant, a second run into its folder
    meanwhile, and the run started again: (failure or None, the resumed run's folder)."""
    out = os.path.join(scratch, "interrupted")
    slow = stand_in_signer(os.path.join(scratch, "slow-signer"), "sleep 1")
    env = dict(os.environ, RELEASE_BUILD_DIR=out, **slow)
    run = subprocess.Popen([RELEASE, "--hosts", hosts_file, "--jobs", "1", *signer], env=env, text=True,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    said, second = [], None
    for line in run.stdout:
        said.append(line)
        if line.startswith(f"{ME}: [1/{len(HOSTS)}] "):
            second = release(["--hosts", hosts_file, *signer], out)
            os.killpg(run.pid, signal.SIGINT)
    run.wait()
    run.stdout.close()
    result = subprocess.CompletedProcess([], run.returncode, "".join(said), "")
    if second is None:
        return f"the run made no first variant:\n{result.stdout[-3000:]}", out
    refused = f"{ME}: RELEASE_BUILD_DIR '{out}' is refused: another release is running in it"
    if second.returncode == 0 or refused not in said_lines(second):
        return f"a second run into the same folder was not refused with /{refused}/:\n{second.stderr}", out
    failure = stopped_run(result, out, re.escape(f"{ME}: stopped by SIGINT"), len(HOSTS))
    if failure:
        return f"stopped by SIGINT: {failure}\n{result.stdout[-3000:]}", out
    made = len([name for name in os.listdir(os.path.join(out, "variants")) if name.endswith(".exe")])
    resumed = release(["--hosts", hosts_file, *signer], out)
    if resumed.returncode:
        return f"the resumed run failed:\n{resumed.stdout[-2000:]}{resumed.stderr[-2000:]}", out
    kept = [line for line in said_lines(resumed)
            if re.fullmatch(rf"{ME}: \[[0-9]/3\] installer-.*\.exe kept: .*", line)]
    if len(kept) != made:
        return f"the resumed run kept {len(kept)} variants, not the {made} made:\n{resumed.stdout}", out
    return None, out


def changed_main_program(scratch, hosts_file, signer):
    program = os.path.join(scratch, "changing", "quavel.exe")
    os.makedirs(os.path.dirname(program))
    shutil.copyfile(STANDIN, program)
    # The first signature appends a byte to the main program, as a vendor's copy would.
    changing = stand_in_signer(os.path.join(scratch, "changing-signer"),
                               f'[ -e "{program}.changed" ] || {{ printf x >>"{program}"; : >"{program}.changed"; }}')
    out = os.path.join(scratch, "changed")
    result = release(["--hosts", hosts_file, "--jobs", "1", "-DMainProgramImage=" + program, *signer], out, changing)
    failure = stopped_run(result, out, re.escape(f"{ME}: MainProgramImage '{program}' changed during the run"),
                          len(HOSTS))
    return failure and f"main program changed during the run: {failure}\n{result.stdout[-2000:]}{result.stderr[-2000:]}"


def full_disk(scratch, signer):
    """A tmpfs that holds the first build and a few variants of a 4 MiB main program, as
    the build folder; where no tmpfs can be mounted, a signer that fails as on a full disk
    at its third signature."""
    program = os.path.join(scratch, "big", "quavel.exe")
    os.makedirs(os.path.dirname(program))
    with open(STANDIN, "rb") as f, open(program, "wb") as g:
        g.write(f.read() + bytes(4 << 20))
    hosts_file = os.path.join(scratch, "hosts-full")
    with open(hosts_file, "w") as f:
        f.write("".join(f"full-{number}.example.com\n" for number in range(12)))
    out = os.path.join(scratch, "full")
    os.makedirs(out)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=48m", "tmpfs", out],
                             capture_output=True).returncode == 0
    environment = {}
    if not mounted:
        count = os.path.join(scratch, "signatures")
        environment = stand_in_signer(os.path.join(scratch, "full-signer"), f"""echo >>"{count}"
[ "$(wc -l <"{count}")" -lt 3 ] || {{ echo "write: No space left on device" >&2; exit 1; }}""")
    try:
        # A folder an earlier release made: emptied, the mount point itself kept.
        for name, text in ((".release-build-folder", ""), ("stale", "of an earlier release")):
            with open(os.path.join(out, name), "w") as f:
                f.write(text)
        result = release(["--hosts", hosts_file, "--jobs", "2", "-DMainProgramImage=" + program, *signer], out,
                         environment)
        failure = stopped_run(result, out, re.escape(f"{ME}: no space left on device in '{out}'"), 12)
        if not failure and os.path.exists(os.path.join(out, "stale")):
            failure = "the build folder was not emptied"
    finally:
        if mounted:
            subprocess.run(["umount", out])
    return failure and f"full disk ({'tmpfs' if mounted else 'a stand-in signer'}): {failure}\n" \
                       f"{result.stdout[-2000:]}{result.stderr[-2000:]}"


class Variants(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="release-hosts.")
        scratch = cls.scratch.name
        signers = Signers(os.path.join(scratch, "signers"))
        os.environ["SOURCE_DATE_EPOCH"] = str(signers.signing_time)
        key, _, chain = signers.issue("Throwaway partner signer")
        signer = ["-DSigningCertificate=" + chain, "-DSigningKey=" + key]
        hosts_file = os.path.join(scratch, "hosts")
        with open(hosts_file, "w") as f:
            f.write("\n".join(HOSTS) + "\n")

        cls.out = os.path.join(scratch, "variants")
        cls.folder = os.path.join(cls.out, "variants")
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(HOSTS) + 4) as pool:
            variants = pool.submit(release, ["--hosts", hosts_file, *signer], cls.out)
            singles = {host: pool.submit(release, ["-DHomePageHost=" + host, *signer],
                                         os.path.join(scratch, "single-" + host)) for host in HOSTS}
            resumed = pool.submit(interrupted_and_resumed, scratch, hosts_file, signer)
            changed = pool.submit(changed_main_program, scratch, hosts_file, signer)
            disk = pool.submit(full_disk, scratch, signer)
            cls.result = variants.result()
            cls.singles = {host: job.result() for host, job in singles.items()}
            cls.stopped, cls.resumed_out = resumed.result()
            cls.changed, cls.disk = changed.result(), disk.result()
        cls.said = cls.result.stdout.splitlines()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def passes(self, failure):
        if failure:
            self.fail(failure)

    def made(self):
        if self.result.returncode:
            self.fail(f"--hosts failed:\n{self.result.stdout[-2000:]}{self.result.stderr[-2000:]}")

    def test_each_variant_is_a_single_release_for_its_host_and_said_with_its_time(self):
        self.made()
        for number, host in enumerate(HOSTS, 1):
            with self.subTest(host=host):
                single = self.singles[host]
                self.assertEqual(single.returncode, 0,
                                 f"the single release for {host} failed:\n{single.stderr[-2000:]}")
                built = os.path.join(self.folder, f"installer-{host}.exe")
                here = os.path.join(self.scratch.name, "single-" + host, "bin")
                self.assertTrue(os.path.exists(built), f"no installer-{host}.exe")
                self.assertTrue(same_bytes(built, os.path.join(here, "installer.exe")),
                                f"the variant for {host} differs from a single release for it")
                self.assertTrue(same_bytes(os.path.join(self.folder, f"installer-{host}.record.txt"),
                                           os.path.join(here, "installer.record.txt")),
                                f"the build record of the variant for {host} differs from a single release's")
                self.assertTrue(any(re.fullmatch(rf"{ME}: \[[1-3]/3\] installer-{re.escape(host)}\.exe in "
                                                 r"[0-9]+\.[0-9]{3} s, about [0-9.]+ s left", line)
                                    for line in self.said), f"no time is said for the variant for {host}")

    def test_the_sums_are_the_variants_in_the_files_order_and_come_last(self):
        self.made()
        with open(os.path.join(self.folder, "SHA256SUMS")) as f:
            sums = f.read()
        wanted = "".join(f"{sha256(os.path.join(self.folder, f'installer-{host}.exe'))}  installer-{host}.exe\n"
                         for host in HOSTS)
        self.assertEqual(sums, wanted, "SHA256SUMS is not the variants' sums in the file's order")
        last = "\n".join(self.said[-len(HOSTS):]) + "\n"
        self.assertEqual(last, wanted.replace("  installer-", f"  {self.folder}/installer-"),
                         "the last lines are not the variants' sha256sum lines")

    def test_the_run_says_its_signer_tools_and_times(self):
        self.made()
        for wanted_line in (rf"{ME}: signed and verified: .*", rf"{ME}: 3 variants made in [0-9.]+ s, [0-9.]+ s each "
                            r"\(median\), [0-9]+ at once", rf"{ME}: signer: 'CN=Throwaway partner signer', SHA-256 "
                            r"fingerprint ([0-9A-F]{2}:){31}[0-9A-F]{2}", rf"{ME}: tools: compiler .*; binutils .*; "
                            r"osslsigncode [0-9].*; (?i:openssl) [0-9].*; liblzma .*"):
            with self.subTest(line=wanted_line):
                self.assertTrue(any(re.fullmatch(wanted_line, line) for line in self.said), f"no line /{wanted_line}/")

    def test_a_run_stopped_and_started_again_gives_what_a_run_never_stopped_gives(self):
        self.passes(self.stopped)
        self.made()
        self.assertEqual(listing(os.path.join(self.resumed_out, "variants")), listing(self.folder),
                         "the run stopped and started again gave other files than the run never stopped")

    def test_a_main_program_changed_during_the_run_stops_it(self):
        self.passes(self.changed)

    def test_a_full_disk_stops_the_run_with_every_variant_left_whole(self):
        self.passes(self.disk)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
