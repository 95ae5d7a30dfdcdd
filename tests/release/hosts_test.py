#!/usr/bin/env python3
"""Partner variants: scripts/release --hosts with three hosts, signed, against a single
signed release for each host. Each variant is byte for byte that release, with the same
build record; SHA256SUMS lists the variants in the file's order; the time of each
variant is said, and the variants' sha256sum lines come last.

Usage: hosts_test.py
"""
import concurrent.futures
import hashlib
import os
import re
import sys
import tempfile

from release_support import Signers, release

HOSTS = ["partner-a.example.com", "Partner-B.example.org", "c.example.net"]


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def same_bytes(a, b):
    with open(a, "rb") as x, open(b, "rb") as y:
        return x.read() == y.read()


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="release-hosts.") as scratch:
        signers = Signers(os.path.join(scratch, "signers"))
        os.environ["SOURCE_DATE_EPOCH"] = str(signers.signing_time)
        key, _, chain = signers.issue("Throwaway partner signer")
        signer = ["-DSigningCertificate=" + chain, "-DSigningKey=" + key]
        hosts_file = os.path.join(scratch, "hosts")
        with open(hosts_file, "w") as f:
            f.write("\n".join(HOSTS) + "\n")

        variants_out = os.path.join(scratch, "variants")
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(HOSTS) + 1) as pool:
            variants = pool.submit(release, ["--hosts", hosts_file, *signer], variants_out)
            singles = {host: pool.submit(release, ["-DHomePageHost=" + host, *signer],
                                         os.path.join(scratch, "single-" + host)) for host in HOSTS}
            result = variants.result()
            singles = {host: job.result() for host, job in singles.items()}

        if result.returncode:
            failures.append(f"--hosts failed:\n{result.stdout[-2000:]}{result.stderr[-2000:]}")
        for host, single in singles.items():
            if single.returncode:
                failures.append(f"the single release for {host} failed:\n{single.stderr[-2000:]}")
        if failures:
            return report(failures)

        folder = os.path.join(variants_out, "variants")
        said = result.stdout.splitlines()
        for host in HOSTS:
            built = os.path.join(folder, f"installer-{host}.exe")
            single = os.path.join(scratch, "single-" + host, "bin")
            if not os.path.exists(built):
                failures.append(f"no installer-{host}.exe")
                continue
            if not same_bytes(built, os.path.join(single, "installer.exe")):
                failures.append(f"the variant for {host} differs from a single release for it")
            if not same_bytes(os.path.join(folder, f"installer-{host}.record.txt"),
                              os.path.join(single, "installer.record.txt")):
                failures.append(f"the build record of the variant for {host} differs from a single release's")
            if not any(re.fullmatch(rf"scripts/release: installer-{re.escape(host)}\.exe in [0-9]+\.[0-9]{{3}} s", line)
                       for line in said):
                failures.append(f"no time is said for the variant for {host}")
        with open(os.path.join(folder, "SHA256SUMS")) as f:
            sums = f.read()
        wanted = "".join(f"{sha256(os.path.join(folder, f'installer-{host}.exe'))}  installer-{host}.exe\n"
                         for host in HOSTS)
        if sums != wanted:
            failures.append(f"SHA256SUMS is not the variants' sums in the file's order:\n{sums}")
        last = "\n".join(said[-len(HOSTS):]) + "\n"
        if last != wanted.replace("  installer-", f"  {folder}/installer-"):
            failures.append(f"the last lines are not the variants' sha256sum lines:\n{last}")
        if not any(line.startswith("scripts/release: signed and verified: ") for line in said):
            failures.append("it does not say that it signed")
    return report(failures)


def report(failures):
    for failure in failures:
        print("FAILED " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
