#!/usr/bin/env python3
"""Authenticode signing of installer.exe, checked before and after.

  signer.py sign OPTIONS_JSON SOURCE_DIR UNSIGNED SIGNED SIGNATURE_JSON DESCRIPTION

check() is what the configure step runs, and signing runs it again first: the key opens
(with the password file's first line, where one is named; an empty file is the empty
password) and belongs to the certificate; the certificate is valid at the signing time
and now, is for code signing, and leads through the chain given to a root, in the file
or trusted by this machine. The image is then signed to a temporary name, verified with
osslsigncode against that chain, and only then named SIGNED; a failure leaves no SIGNED.

The signing time is SOURCE_DATE_EPOCH, else the time of the sources' last commit, never
the clock: signing the same image again gives the same bytes (a server's timestamp,
asked for with TimestampUrl, by its nature does not).
"""
import json
import os
import re
import ssl
import subprocess
import sys
import tempfile
import time

from refusal import Refused, refuse, require_file

SYSTEM_ROOTS = "/etc/ssl/certs/ca-certificates.crt"
PEM_CERTIFICATE = re.compile(rb"-----BEGIN CERTIFICATE-----.+?-----END CERTIFICATE-----\n?", re.S)
PEM_KEY = re.compile(rb"-----BEGIN (?:RSA |EC |ENCRYPTED )?PRIVATE KEY-----.+?-----END [A-Z ]*PRIVATE KEY-----\n?", re.S)
ISSUER_MISSING = {2, 20}  # openssl verify: unable to get (local) issuer certificate


def signing_time(source_dir):
    """The signing time in seconds since 1970, and where it comes from."""
    given = os.environ.get("SOURCE_DATE_EPOCH", "")
    if given:
        if not re.fullmatch(r"[0-9]+", given):
            refuse("SOURCE_DATE_EPOCH", given, "it is not a whole number of seconds since 1970")
        return int(given), "SOURCE_DATE_EPOCH"
    commit = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                            capture_output=True, text=True)
    if commit.returncode or not commit.stdout.strip():
        raise Refused("no signing time: set SOURCE_DATE_EPOCH, or build from a git checkout")
    return int(commit.stdout), "the last commit's time"


def date(seconds):
    return time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime(seconds))


class Signer:
    """What the options name, read and checked: the certificate chain, its leaf first,
    the password, and the option each part came from."""

    def __init__(self, options, source_dir):
        self.options = options
        self.openssl = options["OPENSSL"]
        self.known = {}
        self.time, self.time_source = signing_time(source_dir)
        self.password = self.read_password()
        if options["SigningPkcs12"]:
            self.chain_option = self.key_option = "SigningPkcs12"
            self.chain, key = self.read_pkcs12()
        else:
            self.chain_option, self.key_option = "SigningCertificate", "SigningKey"
            self.chain, key = self.read_pem()
        self.leaf = self.facts(self.chain[0])
        if key != self.leaf["public key"]:
            refuse(self.key_option, options[self.key_option],
                   f"it is not the key of the certificate '{self.leaf['subject']}'")
        self.check_leaf()
        self.roots = [pem for pem in self.chain if self.self_signed(pem)]
        self.check_chain()

    def run(self, *arguments, given=None):
        return subprocess.run([self.openssl, *arguments], input=given, capture_output=True)

    def passin(self):
        """openssl's password arguments and standard input: the password never appears on a
        command line, and openssl never asks at a terminal."""
        if self.password:
            return ["-passin", "stdin"], self.password + b"\n"
        return ["-passin", "pass:"], None

    def read_password(self):
        path = self.options["SigningPasswordFile"]
        if not path:
            return None
        require_file("SigningPasswordFile", path)
        with open(path, "rb") as f:
            return f.read().split(b"\n", 1)[0].rstrip(b"\r")

    def password_refused(self, option):
        if self.password is None:
            refuse(option, self.options[option],
                   "it is encrypted; name the file holding its password with SigningPasswordFile")
        refuse("SigningPasswordFile", self.options["SigningPasswordFile"],
               f"its password does not open {option}")

    def read_pem(self):
        for option in ("SigningCertificate", "SigningKey"):
            require_file(option, self.options[option])
        with open(self.options["SigningCertificate"], "rb") as f:
            chain = PEM_CERTIFICATE.findall(f.read())
        if not chain:
            refuse("SigningCertificate", self.options["SigningCertificate"], "it holds no PEM certificate")
        path = self.options["SigningKey"]
        with open(path, "rb") as f:
            head = f.read(4096)
        arguments, given = self.passin()
        opened = self.run("pkey", "-in", path, "-pubout", *arguments, given=given)
        if opened.returncode:
            if b"ENCRYPTED" in head:
                self.password_refused("SigningKey")
            refuse("SigningKey", path, "it is not a PEM private key")
        return chain, opened.stdout

    def read_pkcs12(self):
        path = self.options["SigningPkcs12"]
        require_file("SigningPkcs12", path)
        arguments, given = self.passin()
        opened = self.run("pkcs12", "-in", path, "-nodes", *arguments, given=given)
        if opened.returncode and b"unsupported" in opened.stderr:
            # Older tools encrypt with algorithms OpenSSL 3 keeps in its legacy provider.
            opened = self.run("pkcs12", "-legacy", "-in", path, "-nodes", *arguments, given=given)
        if opened.returncode:
            if b"invalid password" in opened.stderr:
                self.password_refused("SigningPkcs12")
            refuse("SigningPkcs12", path, "it is not a PKCS#12 file")
        keys = PEM_KEY.findall(opened.stdout)
        certificates = PEM_CERTIFICATE.findall(opened.stdout)
        if len(keys) != 1:
            refuse("SigningPkcs12", path, f"it holds {len(keys)} private keys; one is needed")
        # The leaf is the certificate of the key; the others are its chain.
        key = self.run("pkey", "-pubout", "-passin", "pass:", given=keys[0]).stdout
        leaves = [pem for pem in certificates if self.facts(pem)["public key"] == key]
        if not leaves:
            refuse("SigningPkcs12", path, "it holds no certificate of its key")
        return leaves[:1] + [pem for pem in certificates if pem != leaves[0]], key

    def facts(self, pem):
        if pem not in self.known:
            self.known[pem] = self.read_facts(pem)
        return self.known[pem]

    def read_facts(self, pem):
        said = self.run("x509", "-noout", "-subject", "-issuer", "-startdate", "-enddate", "-nameopt", "RFC2253",
                        "-ext", "extendedKeyUsage", "-pubkey", given=pem).stdout.decode("utf-8", "replace")
        lines = said.splitlines()
        key = said[said.find("-----BEGIN PUBLIC KEY-----"):].encode()
        facts = {"public key": key, "usage": None}
        for number, line in enumerate(lines):
            name, _, value = line.partition("=")
            if name in ("subject", "issuer"):
                facts[name] = value
            elif name in ("notBefore", "notAfter"):
                facts[name] = ssl.cert_time_to_seconds(value)
            elif line.startswith("X509v3 Extended Key Usage"):
                facts["usage"] = [usage.strip() for usage in lines[number + 1].split(",")]
        return facts

    def self_signed(self, pem):
        facts = self.facts(pem)
        return facts["subject"] == facts["issuer"]

    def refuse_chain(self, reason):
        refuse(self.chain_option, self.options[self.chain_option], reason)

    def check_leaf(self):
        start, end, now = self.leaf["notBefore"], self.leaf["notAfter"], int(time.time())
        if now > end:
            self.refuse_chain(f"it expired on {date(end)}")
        if now < start:
            self.refuse_chain(f"it is not valid until {date(start)}")
        if self.time < start:
            self.refuse_chain(f"it is valid from {date(start)}, after the signing time {date(self.time)} "
                              f"({self.time_source}); set SOURCE_DATE_EPOCH to a time it covers")
        if self.time > end:
            self.refuse_chain(f"it expires on {date(end)}, before the signing time {date(self.time)} "
                              f"({self.time_source})")
        usage = self.leaf["usage"]
        if usage is not None and "Code Signing" not in usage:
            self.refuse_chain(f"it is not for code signing: its extended key usage is {', '.join(usage)}")

    def roots_file(self, folder):
        """The roots a verifier trusts here: those in the chain given, and this machine's."""
        path = os.path.join(folder, "roots.pem")
        with open(path, "wb") as f:
            f.write(b"".join(self.roots))
            if os.path.exists(SYSTEM_ROOTS):
                with open(SYSTEM_ROOTS, "rb") as system:
                    f.write(system.read())
        return path

    def check_chain(self):
        with tempfile.TemporaryDirectory(prefix="signer.") as folder:
            leaf = os.path.join(folder, "leaf.pem")
            others = os.path.join(folder, "chain.pem")
            with open(leaf, "wb") as f:
                f.write(self.chain[0])
            with open(others, "wb") as f:
                f.write(b"".join(self.chain[1:]))
            arguments = ["verify", "-no-CApath", "-CAfile", self.roots_file(folder), "-nameopt", "RFC2253"]
            if len(self.chain) > 1:
                arguments += ["-untrusted", others]
            # At the signing time; the verification of the signed image judges it now.
            verified = self.run(*arguments, "-attime", str(self.time), leaf)
            if verified.returncode:
                self.refuse_chain(self.chain_problem(verified))

    def chain_problem(self, verified):
        said = (verified.stdout + verified.stderr).decode("utf-8", "replace").splitlines()
        for number, line in enumerate(said):
            error = re.match(r"error (\d+) at (\d+) depth lookup: (.*)", line)
            if not error:
                continue
            subject = said[number - 1] if number else "?"
            if int(error.group(1)) in ISSUER_MISSING:
                issuers = [self.facts(pem)["issuer"] for pem in self.chain if self.facts(pem)["subject"] == subject]
                issuer = issuers[0] if issuers else subject
                return (f"its chain stops at '{subject}': its issuer '{issuer}' is neither in the file nor "
                        "trusted by this machine; give the chain up to its root")
            return f"its chain does not verify at the signing time {date(self.time)}: {error.group(3)} ('{subject}')"
        return "its chain does not verify: " + (said[-1] if said else "openssl verify failed")

    def sign(self, osslsigncode, unsigned, signed, description):
        temporary = signed + ".unverified"
        command = [osslsigncode, "sign", "-h", "sha256", "-time", str(self.time), "-n", description]
        if self.options["SigningPkcs12"]:
            command += ["-pkcs12", self.options["SigningPkcs12"]]
        else:
            command += ["-certs", self.options["SigningCertificate"], "-key", self.options["SigningKey"]]
        if self.options["TimestampUrl"]:
            command += ["-ts", self.options["TimestampUrl"]]
        try:
            with tempfile.TemporaryDirectory(prefix="signer.") as folder:
                if self.password:
                    # The password alone, in a file only this user can read: osslsigncode
                    # before 2.6 reads no password from standard input.
                    password = os.path.join(folder, "password")
                    with open(os.open(password, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600), "wb") as f:
                        f.write(self.password)
                    command += ["-readpass", password]
                done = subprocess.run(command + ["-in", unsigned, "-out", temporary], capture_output=True)
                if done.returncode:
                    self.refuse_chain("osslsigncode could not sign with it: " + telling_line(done))
                verified = subprocess.run([osslsigncode, "verify", "-CAfile", self.roots_file(folder),
                                           "-in", temporary], capture_output=True)
                if verified.returncode:
                    self.refuse_chain("the signed installer does not verify: " + telling_line(verified))
            os.replace(temporary, signed)
        finally:
            if os.path.exists(temporary):
                os.remove(temporary)


# What osslsigncode says of a failure, most telling first; its wording differs between
# versions.
TELLING = [re.compile(pattern, re.I) for pattern in
           (r"verify error: (.+)", r"\berror: (.+)", r"^(unsupported .+)", r"^(.+: failed)$", r"^(failed .+)")]


def telling_line(done):
    """The line of a tool's output that says what went wrong."""
    said = [line.strip() for line in (done.stdout + done.stderr).decode("utf-8", "replace").splitlines()]
    for pattern in TELLING:
        for line in said:
            found = pattern.search(line)
            if found:
                return found.group(1)
    said = [line for line in said if line and line != "Failed"]
    return said[-1] if said else f"exit status {done.returncode}"


def check(options, source_dir):
    """The refusal of the signing options as a whole, or the signer they name (None when
    they name none)."""
    pem = [name for name in ("SigningCertificate", "SigningKey") if options[name]]
    pkcs12 = options["SigningPkcs12"]
    if pem and pkcs12:
        refuse("SigningPkcs12", pkcs12, "it replaces SigningCertificate and SigningKey; give one or the other")
    if len(pem) == 1:
        given, missing = pem[0], ({"SigningCertificate", "SigningKey"} - set(pem)).pop()
        raise Refused(f"{missing} is not given, and {given} needs it")
    if not pem and not pkcs12:
        for option in ("SigningPasswordFile", "TimestampUrl"):
            if options[option]:
                refuse(option, options[option],
                       "it needs a signer: SigningCertificate and SigningKey, or SigningPkcs12")
        return None
    url = options["TimestampUrl"]
    if url and not re.fullmatch(r"https?://[^\s]+", url):
        refuse("TimestampUrl", url, "it is not an http or https URL")
    return Signer(options, source_dir)


def main():
    options_file, source_dir, unsigned, signed, signature, description = sys.argv[2:8]
    with open(options_file, encoding="utf-8") as f:
        options = json.load(f)
    for stale in (signed, signature):
        if os.path.exists(stale):
            os.remove(stale)
    try:
        signer = check(options, source_dir)
        signer.sign(options["OSSLSIGNCODE"], unsigned, signed, description)
    except Refused as refusal:
        print(refusal, file=sys.stderr)
        return 1
    with open(signature, "w", encoding="utf-8") as f:
        json.dump({"subject": signer.leaf["subject"], "issuer": signer.leaf["issuer"],
                   "time": signer.time, "time source": signer.time_source}, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
