#!/usr/bin/env python3
"""Partner variants: one installer per host of a hosts file, all from one build folder, as
many made at once as asked (by default one a core).

  variants.py BUILD_DIR SOURCE_DIR HOSTS_FILE JOBS STANDIN [OPTION ...]

scripts/release --hosts runs it once the build folder is configured and locked; OPTIONs
are the -D options it was given, for the header, and STANDIN is 1 when no main program
was given. The first build makes everything that does not follow the host, once; the
signer is checked once and its files read once. Then each variant is made in a folder of
its own (variant-work/K) from this build's own commands (variant_steps.txt): its settings,
their record and checksum, assembled as the build assembles them, the link, the
signature, and its build record; and only when whole is each named
variants/installer-<host>.exe and installer-<host>.record.txt. A variant already there
whose record is the one this run would write for it (the same inputs, host and signer,
and the installer the record names) is kept: a stopped run, started again, resumes.

The input files are frozen for the run by content: a change to the main program, the
pictures or the signer's files fails the run. A failure, a full disk, SIGINT, SIGTERM or
SIGHUP stops it with one line, "N of M made, no SHA256SUMS"; SHA256SUMS is written, from
the sums the run already has, only when every variant is made.
"""
import concurrent.futures
import errno
import hashlib
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time

import build_record
import host_name
import inputs
import records
import signer as signing
from refusal import Refused, shown

ME = "scripts/release"
WORK = "variant-work"


def say(text, stream=sys.stdout):
    print(f"{ME}: {text}", file=stream, flush=True)


def duration(seconds):
    if seconds < 60:
        return f"{seconds:.1f} s"
    minutes, rest = divmod(int(round(seconds)), 60)
    return f"{minutes} min {rest:02d} s"


def sha256(path):
    return build_record.sha256(path)


class Stop(Exception):
    """The run stops; the text says why."""


class Runner:
    """Runs the tools of the run, each in a process group of its own, so that a stop can end
    every one of them, and none is started once the run is stopping."""

    def __init__(self):
        self.lock = threading.RLock()  # the signal handler may take it on the main thread
        self.live = set()
        self.stopping = None

    def __call__(self, command, input=None, capture_output=True, pass_fds=(), cwd=None):
        with self.lock:
            if self.stopping:
                raise Stop(self.stopping)
            process = subprocess.Popen(command, cwd=cwd, pass_fds=pass_fds, process_group=0,
                                       stdin=subprocess.DEVNULL if input is None else subprocess.PIPE,
                                       stdout=subprocess.PIPE if capture_output else None,
                                       stderr=subprocess.PIPE if capture_output else None)
            self.live.add(process)
        try:
            out, err = process.communicate(input)
        finally:
            with self.lock:
                self.live.discard(process)
        if self.stopping:
            raise Stop(self.stopping)
        return subprocess.CompletedProcess(command, process.returncode, out or b"", err or b"")

    def stop(self, reason):
        with self.lock:
            if self.stopping is None:
                self.stopping = reason
            for process in self.live:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass


class StepFailed(Exception):
    """A tool of a variant's making failed; the text is what it said."""


def full_disk(text, folder, need):
    """Whether a step failed for want of room: it says so, or the disk holds less than NEED
    bytes more (tools that fail to write do not always say why)."""
    room = os.statvfs(folder)
    return "No space left on device" in text or room.f_bavail * room.f_frsize < need


class Steps:
    """The host-following part of this build's installer.exe, made again for one host: the
    settings (cmake/host_name.py, cmake/gbk_crlf.sh), their record (cmake/records.py)
    assembled by the build's own command, and the build's own link with that object in
    place of the build's. Everything but that object, the output and the names the link
    writes beside it is the build's, so a variant is what the build would make for its host."""

    def __init__(self, build_dir, source_dir, runner):
        self.build_dir, self.source_dir, self.runner = build_dir, source_dir, runner
        self.facts = {}
        with open(os.path.join(build_dir, "variant_steps.txt"), encoding="utf-8") as f:
            for line in f.read().splitlines():
                name, _, value = line.partition("=")
                self.facts.setdefault(name, []).append(value)
        self.fact = {name: values[0] for name, values in self.facts.items()}
        with open(self.fact["settings_template"], encoding="utf-8", newline="") as f:
            self.template = f.read()
        self.source = os.path.basename(self.fact["settings_source"])
        self.objects = [self.relative(path) for path in self.facts["settings_object"]]
        self.unsigned = self.relative(self.fact["unsigned"])

    def relative(self, path):
        return os.path.relpath(path, self.build_dir)

    def command_of(self, output):
        done = subprocess.run([self.fact["ninja"], "-C", self.build_dir, "-t", "commands", "-s", output],
                              capture_output=True, text=True)
        if done.returncode or not done.stdout.strip():
            raise Stop(f"the build has no command for {output}")
        return done.stdout.strip().splitlines()[-1]

    def source_text(self, settings):
        """The assembly source of the settings' record for SETTINGS."""
        return records.assembly("windows", [(self.fact["settings_symbol"], settings, None)])

    def prepare(self):
        """The build's commands, with a place for each name a variant gives its own. What a
        variant writes is first made for the build's own settings, and must be what the
        build wrote."""
        with open(self.fact["settings_source"], encoding="utf-8") as f:
            written = f.read()
        if len(self.objects) != 1 or self.source_text(self.fact["settings"]) != written:
            raise Stop("the build's settings' record cannot be made for a variant: it is not as cmake/variants.py "
                       "knows it")
        [obj] = self.objects
        command = self.command_of(obj)
        command = substitute(command, re.escape(obj), "\0object\0", f"the object {obj}", repeated=True)
        self.assemble = substitute(command, "/" + re.escape(self.source) + r"(?=[\"']?(?:\s|$))", "/\0source\0",
                                   f"the source {self.source}")
        link = self.command_of(self.unsigned)
        link = substitute(link, r"(?<=\s)" + re.escape(obj) + r"(?=\s)", "\0settings\0", f"the object {obj}")
        link = substitute(link, r"(?<=\s-o )" + re.escape(self.unsigned) + r"(?=\s)", "\0output\0", "its output")
        link = substitute(link, re.escape("-Wl,-Map," + self.fact["map"]) + r"(?=\s)", "-Wl,-Map,\0map\0", "its map")
        link = substitute(link, r"-Wl,--out-implib,\S+", "-Wl,--out-implib,\0implib\0", "its import library",
                          optional=True)
        self.link = link

    def run(self, what, command):
        done = self.runner(["sh", "-c", command], cwd=self.build_dir)
        if done.returncode:
            raise StepFailed(what, (done.stdout + done.stderr).decode("utf-8", "replace"))

    def settings(self, host, work):
        """The settings file for HOST in WORK, made as the build makes them."""
        utf8 = os.path.join(work, os.path.basename(inputs.SETTINGS_TEXT))
        settings = os.path.join(work, os.path.basename(inputs.SETTINGS))
        with open(utf8, "w", encoding="utf-8", newline="\n") as f:
            f.write(host_name.settings_for(host, self.template))
        done = self.runner(["sh", os.path.join(self.source_dir, "cmake", "gbk_crlf.sh"), utf8, settings])
        if done.returncode:
            raise StepFailed("the settings", (done.stdout + done.stderr).decode("utf-8", "replace"))
        return settings

    def image(self, work, settings):
        """The unsigned installer.exe linked with the settings in WORK, in WORK."""
        local = os.path.relpath(work, self.build_dir)
        with open(os.path.join(work, self.source), "w", encoding="utf-8") as f:
            f.write(self.source_text(settings))
        obj = f"{local}/{self.source}.obj"
        self.run("the assembly of " + self.source, self.assemble.replace("\0object\0", obj)
                 .replace("\0source\0", f"{local}/{self.source}"))
        output = f"{local}/installer.exe"
        link = self.link.replace("\0settings\0", obj).replace("\0output\0", output)
        link = link.replace("\0map\0", f"{local}/installer.map")
        self.run("the link", link.replace("\0implib\0", f"{local}/installer.dll.a"))
        return os.path.join(self.build_dir, output)


def substitute(command, pattern, replacement, what, optional=False, repeated=False):
    """COMMAND with PATTERN replaced, which must be in it exactly once (at least once when
    REPEATED; once or not at all when OPTIONAL)."""
    found = len(re.findall(pattern, command))
    if not (found == 1 or (optional and found == 0) or (repeated and found > 1)):
        raise Stop(f"the build's command cannot be made for a variant: {what} is named {found} times in it")
    return re.sub(pattern, lambda _: replacement, command)


class Frozen:
    """The run's input files, taken once by content: the copies the first build took, and the
    signer's files as the signer read them. The originals are looked at again as the run
    goes (their content read again whenever their status changes) and, wholly, at its end."""

    def __init__(self, build_dir, options, signer):
        self.signer = signer
        self.files = {}
        for option, name in inputs.TAKEN.items():
            if options[option]:
                self.files[option] = (options[option], sha256(os.path.join(build_dir, name)))
        if signer:
            for option, data in signer.held.items():
                self.files[option] = (options[option], hashlib.sha256(data).hexdigest())
        self.stamps = {option: self.stamp(path) for option, (path, _) in self.files.items()}
        self.check(whole=True)

    @staticmethod
    def stamp(path):
        try:
            status = os.stat(path)
        except OSError:
            return None
        return status.st_size, status.st_mtime_ns, status.st_ino, status.st_dev

    def check(self, whole=False):
        for option, (path, digest) in self.files.items():
            stamp = self.stamp(path)
            if not whole and stamp is not None and stamp == self.stamps[option]:
                continue
            try:
                same = stamp is not None and sha256(path) == digest
            except OSError:
                same = False
            if not same:
                raise Stop(f"{option} {shown(path)} changed during the run")
            self.stamps[option] = stamp


class Run:
    """One run of scripts/release --hosts in a configured, locked build folder."""

    def __init__(self, build_dir, source_dir, hosts_file, jobs, standin, given):
        self.build_dir, self.source_dir = build_dir, source_dir
        self.hosts_file, self.standin, self.given = hosts_file, standin, given
        self.jobs = jobs or len(os.sched_getaffinity(0))
        self.runner = Runner()
        self.variants = os.path.join(build_dir, "variants")
        self.work = os.path.join(build_dir, WORK)
        self.made = 0

    def final(self, host):
        return (os.path.join(self.variants, f"installer-{host}.exe"),
                os.path.join(self.variants, f"installer-{host}.record.txt"))

    def main(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(number, lambda received, _: self.runner.stop(f"stopped by {signal.Signals(received).name}"))
        self.hosts, refusals = host_name.listed_hosts(self.hosts_file)
        if refusals:
            for line in refusals:
                print(line, file=sys.stderr)
            return 1
        try:
            return self.release()
        except (Stop, Refused) as stop:
            return self.stopped(str(stop))
        except OSError as error:
            return self.stopped(self.disk_error(error))
        finally:
            shutil.rmtree(self.work, ignore_errors=True)

    def disk_error(self, error):
        if error.errno == errno.ENOSPC:
            return f"no space left on device in {shown(self.build_dir)}"
        return f"{error.strerror}: {shown(error.filename or '')}"

    def stopped(self, reason):
        self.runner.stop(reason)
        say(f"{self.runner.stopping}: {self.made} of {len(self.hosts)} made, no SHA256SUMS", sys.stderr)
        stopping = self.runner.stopping
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            if stopping == f"stopped by {number.name}":
                return 128 + number
        return 1

    def release(self):
        self.options = inputs.read_options(self.build_dir)
        self.steps = Steps(self.build_dir, self.source_dir, self.runner)
        self.signer = signing.check(self.options, self.source_dir)
        if self.signer:
            self.signer.runner = self.runner
        self.tools = build_record.tools(self.options, self.steps.fact["compiler_path"], self.steps.fact["linker"])
        self.header()

        started = time.monotonic()
        built = self.runner(["cmake", "--build", self.build_dir, "--target", "installer"], capture_output=False)
        if built.returncode:
            raise Stop("the first build failed")
        self.steps.prepare()
        # What the file a variant's tool writes needs on disk, the signature included.
        self.room = os.path.getsize(self.steps.fact["unsigned"]) + (1 << 20)
        self.frozen = Frozen(self.build_dir, self.options, self.signer)
        self.commit = build_record.commit_line(self.source_dir)
        held = self.signer.held if self.signer else None
        self.sums = build_record.input_sums(self.build_dir, self.options, signer_files=held)
        say(f"first build in {duration(time.monotonic() - started)}")

        self.clear_variants()
        return self.make_all()

    def header(self):
        say(f"{len(self.hosts)} hosts from {shown(self.hosts_file)}, {self.jobs} variants at once")
        say("options: " + (" ".join(self.given) if self.given else "(none)"))
        if self.signer:
            say(f"signer: '{self.signer.leaf.subject}', SHA-256 fingerprint {self.signer.fingerprint}")
        else:
            say("signer: none")
        say("tools: " + "; ".join(version if version.lower().startswith(name) else f"{name} {version}"
                                  for name, version in self.tools))

    def clear_variants(self):
        """variants/ with only what this run may keep: each host's installer and record."""
        os.makedirs(self.variants, exist_ok=True)
        wanted = {os.path.basename(path) for host in self.hosts for path in self.final(host)}
        for name in os.listdir(self.variants):
            if name not in wanted:
                path = os.path.join(self.variants, name)
                shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)

    def make_all(self):
        total = len(self.hosts)
        sums, times, kept = {}, [], 0
        started = time.monotonic()
        failure = None
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            pending = {pool.submit(self.variant, number, host): host for number, host in enumerate(self.hosts, 1)}
            while pending:
                done, _ = concurrent.futures.wait(pending, timeout=0.25, return_when=concurrent.futures.FIRST_COMPLETED)
                for future in done:
                    host = pending.pop(future)
                    try:
                        digest, seconds, was_kept = future.result()
                    except concurrent.futures.CancelledError:
                        pass
                    except (Refused, Stop) as stop:
                        failure = failure or str(stop)
                    except StepFailed as step:
                        what, said = step.args
                        failure = failure or f"{what} of installer-{host}.exe failed"
                        sys.stderr.write(said)
                    except OSError as error:
                        failure = failure or self.disk_error(error)
                    else:
                        sums[host] = digest
                        self.made += 1
                        if was_kept:
                            kept += 1
                            say(f"[{self.made}/{total}] installer-{host}.exe kept: its record is this run's")
                        else:
                            times.append(seconds)
                            made_now = self.made - kept
                            left = (time.monotonic() - started) / made_now * (total - self.made)
                            say(f"[{self.made}/{total}] installer-{host}.exe in {seconds:.3f} s, "
                                f"about {duration(left)} left")
                        try:
                            self.frozen.check()
                        except Stop as stop:
                            failure = failure or str(stop)
                    if failure:
                        self.runner.stop(failure)
                        for other in pending:
                            other.cancel()
                if self.runner.stopping and not failure:
                    failure = self.runner.stopping
                    for other in pending:
                        other.cancel()
        if failure:
            raise Stop(failure)
        self.frozen.check(whole=True)
        if self.runner.stopping:
            raise Stop(self.runner.stopping)
        self.finish(sums, times, kept, time.monotonic() - started)
        return 0

    def variant(self, number, host):
        """Makes or keeps the variant for HOST: (its sha256, seconds taken, whether kept)."""
        started = time.monotonic()
        work = os.path.join(self.work, str(number))
        os.makedirs(work)
        try:
            exe, record = self.final(host)
            settings = self.steps.settings(host, work)
            kept = self.kept(host, settings, exe, record)
            if kept:
                return kept, time.monotonic() - started, True
            for stale in (exe, record):
                signing.remove(stale)
            try:
                image = self.steps.image(work, settings)
                carried = None
                if self.signer:
                    signed = os.path.join(work, "signed.exe")
                    carried = self.signer.sign(self.options["OSSLSIGNCODE"], image, signed,
                                               self.steps.fact["description"])
                    image = signed
            except (Refused, StepFailed) as failed:
                # Looked at at once, before this variant's files go: a tool that could not
                # write does not always say why.
                if full_disk(str(failed.args[-1]), self.build_dir, self.room):
                    raise Stop(self.disk_error(OSError(errno.ENOSPC, "")))
                raise
            digest = sha256(image)
            written = os.path.join(work, "record.txt")
            with open(written, "w", encoding="utf-8") as f:
                f.write(self.record(host, settings, carried, digest))
            os.replace(image, exe)
            os.replace(written, record)
            return digest, time.monotonic() - started, False
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def record(self, host, settings, carried, digest):
        sums = [(sha256(settings), name) if name == "HomePageSettings" else (value, name) for value, name in self.sums]
        return build_record.record_text(self.commit, self.steps.fact["build_type"], self.steps.fact["compiler"],
                                        self.tools, carried, dict(self.options, HomePageHost=host),
                                        sums + [(digest, "installer.exe")])

    def kept(self, host, settings, exe, record):
        """The sha256 of the variant already made for HOST when its record is the one this run
        would write for it, its signature checked as a new one's is; else None."""
        if not (os.path.isfile(exe) and os.path.isfile(record)):
            return None
        digest = sha256(exe)
        carried = None
        if self.signer:
            try:
                carried = self.signer.carried(self.options["OSSLSIGNCODE"], exe)
            except Refused:
                return None
        with open(record, encoding="utf-8") as f:
            if f.read() != self.record(host, settings, carried, digest):
                return None
        return digest

    def finish(self, sums, times, kept, seconds):
        lines = "".join(f"{sums[host]}  installer-{host}.exe\n" for host in self.hosts)
        listed = os.path.join(self.variants, "SHA256SUMS")
        build_record.write_whole(listed, lines)
        median = f", {statistics.median(times):.3f} s each (median)" if times else ""
        made = len(self.hosts) - kept
        say(f"{made} variants made in {duration(seconds)}{median}, {self.jobs} at once"
            + (f"; {kept} kept from an earlier run" if kept else ""))
        if self.signer:
            signed = {"subject": self.signer.leaf.subject, "issuer": self.signer.leaf.issuer,
                      "time": self.signer.time, "time source": self.signer.time_source,
                      "fingerprint": self.signer.fingerprint}
            say("signed and verified: " + build_record.signature_lines(signed)[0][1])
        else:
            say("not signed: no SigningCertificate and SigningKey, or SigningPkcs12, given")
        if self.standin:
            say("warning: no MainProgramImage given: this installer carries the project's stand-in program and is "
                "not a release", sys.stderr)
        for host in self.hosts:
            print(f"{sums[host]}  {self.final(host)[0]}")


def main():
    build_dir, source_dir, hosts_file, jobs, standin = sys.argv[1:6]
    run = Run(build_dir, source_dir, hosts_file, int(jobs) if jobs else 0, standin == "1", sys.argv[6:])
    return run.main()


if __name__ == "__main__":
    sys.exit(main())
