#!/usr/bin/env python3
"""Authenticode signing of installer.exe, checked before and after.

  signer.py sign OPTIONS_JSON SOURCE_DIR UNSIGNED SIGNED SIGNATURE_JSON DESCRIPTION

check() is what the configure step runs, and signing runs it again first: the key opens
(with the password file's first line, where one is named; an empty file is the empty
password) and belongs to the certificate; the certificate is valid at the signing time
and now, may make signatures and is for code signing, and leads through the chain given
to a root, in the file or trusted by this machine. The image is then signed to a
temporary name, verified with osslsigncode against that chain, its time stamp (with
TimestampUrl) checked against the signature it stamps and against the time-stamping
roots, and only then named SIGNED; a failure leaves no SIGNED.

The certificates and keys are read with Debian's python3-cryptography; the chain is
verified by openssl (`openssl verify`), and a PKCS#12 file opened by it.

The signer's files are read once, when checked: every signature made with one Signer is
made from those bytes, which reach openssl and osslsigncode as inherited descriptors
(/dev/fd/N of a memory file). The password, above all, is never written to any folder,
so no way the release can end leaves it behind.

The signing time is SOURCE_DATE_EPOCH, else the time of the sources' last commit, never
the clock: signing the same image again gives the same bytes (a server's timestamp,
asked for with TimestampUrl, by its nature does not).
"""
import calendar
import hashlib
import json
import os
import re
import subprocess
import sys
import time

from cryptography import x509
from cryptography.exceptions import UnsupportedAlgorithm
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.x509.oid import ExtendedKeyUsageOID, NameOID

import inputs
import signature
from refusal import Refused, refuse, require_file

SYSTEM_ROOTS = "/etc/ssl/certs/ca-certificates.crt"
PEM_CERTIFICATE = re.compile(rb"-----BEGIN CERTIFICATE-----.+?-----END CERTIFICATE-----\n?", re.S)
PEM_KEY = re.compile(rb"-----BEGIN (?:RSA |EC |ENCRYPTED )?PRIVATE KEY-----.+?-----END [A-Z ]*PRIVATE KEY-----\n?", re.S)
ISSUER_MISSING = {2, 20}  # openssl verify: unable to get (local) issuer certificate
# Names as openssl writes them (-nameopt RFC2253,-esc_msb), where cryptography's RFC 4514
# form would give a number: the refusals and the record name certificates as openssl does.
ATTRIBUTE_NAMES = {NameOID.EMAIL_ADDRESS: "emailAddress", NameOID.SERIAL_NUMBER: "serialNumber",
                   NameOID.BUSINESS_CATEGORY: "businessCategory", NameOID.JURISDICTION_COUNTRY_NAME: "jurisdictionC",
                   NameOID.JURISDICTION_STATE_OR_PROVINCE_NAME: "jurisdictionST",
                   NameOID.JURISDICTION_LOCALITY_NAME: "jurisdictionL", NameOID.STREET_ADDRESS: "street",
                   NameOID.POSTAL_CODE: "postalCode", NameOID.GIVEN_NAME: "GN", NameOID.SURNAME: "SN",
                   NameOID.TITLE: "title"}
NAME_OPTIONS = "RFC2253,-esc_msb"
USAGES = {ExtendedKeyUsageOID.CODE_SIGNING: "Code Signing",
          ExtendedKeyUsageOID.SERVER_AUTH: "TLS Web Server Authentication",
          ExtendedKeyUsageOID.CLIENT_AUTH: "TLS Web Client Authentication",
          ExtendedKeyUsageOID.EMAIL_PROTECTION: "E-mail Protection", ExtendedKeyUsageOID.TIME_STAMPING: "Time Stamping",
          ExtendedKeyUsageOID.OCSP_SIGNING: "OCSP Signing",
          ExtendedKeyUsageOID.ANY_EXTENDED_KEY_USAGE: "Any Extended Key Usage"}
KEY_USAGES = (("digital_signature", "Digital Signature"), ("content_commitment", "Non Repudiation"),
              ("key_encipherment", "Key Encipherment"), ("data_encipherment", "Data Encipherment"),
              ("key_agreement", "Key Agreement"), ("key_cert_sign", "Certificate Sign"), ("crl_sign", "CRL Sign"))
# A time-stamp server that gives no time stamp is asked this many times, this many
# seconds apart, before the signing fails.
TIME_STAMP_TRIES = 3
TIME_STAMP_PAUSE = 1.5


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


class Handed:
    """Bytes handed to child processes as inherited descriptors, each named /dev/fd/N: a
    memory file that is in no folder and is gone once the last process holding it ends,
    however it ends. Each child that opens the name reads it from the start."""

    def __init__(self, **contents):
        self.descriptors = {}
        for name, data in contents.items():
            descriptor = os.memfd_create(name, os.MFD_CLOEXEC)
            view = memoryview(data)
            while view:
                view = view[os.write(descriptor, view):]
            self.descriptors[name] = descriptor

    def path(self, name):
        return f"/dev/fd/{self.descriptors[name]}"

    def all(self):
        return tuple(self.descriptors.values())

    def close(self):
        for descriptor in self.descriptors.values():
            os.close(descriptor)
        self.descriptors = {}

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def name(names):
    """A certificate's subject or issuer, as the refusals and the record give it."""
    return names.rfc4514_string(ATTRIBUTE_NAMES)


def seconds(certificate, bound):
    """The certificate's not_valid_BOUND in seconds since 1970: the library's aware form
    where it has one (from 42), else its naive UTC one (Debian 12 has 38)."""
    moment = getattr(certificate, f"not_valid_{bound}_utc", None) or getattr(certificate, f"not_valid_{bound}")
    return calendar.timegm(moment.utctimetuple())


def public_key(key):
    """The public part of a key or a certificate's key, to compare."""
    return key.public_key().public_bytes(serialization.Encoding.DER, serialization.PublicFormat.SubjectPublicKeyInfo)


class Certificate:
    """What the checks need of a certificate: its names, validity, usages, key and fingerprint."""

    def __init__(self, certificate):
        self.subject, self.issuer = name(certificate.subject), name(certificate.issuer)
        self.start, self.end = seconds(certificate, "before"), seconds(certificate, "after")
        self.public_key = public_key(certificate)
        digest = certificate.fingerprint(hashes.SHA256()).hex().upper()
        self.fingerprint = ":".join(digest[i:i + 2] for i in range(0, len(digest), 2))
        extensions = certificate.extensions
        try:
            usage = extensions.get_extension_for_class(x509.ExtendedKeyUsage).value
            self.usage = [USAGES.get(oid, oid.dotted_string) for oid in usage]
            self.code_signing = ExtendedKeyUsageOID.CODE_SIGNING in usage
        except x509.ExtensionNotFound:
            self.usage, self.code_signing = None, True
        try:
            key_usage = extensions.get_extension_for_class(x509.KeyUsage).value
            self.key_usage = [shown for field, shown in KEY_USAGES if getattr(key_usage, field)]
            self.signs = key_usage.digital_signature
        except x509.ExtensionNotFound:
            self.key_usage, self.signs = None, True

    def self_signed(self):
        return self.subject == self.issuer


class Signer:
    """What the options name, read and checked: the certificate chain, its leaf first,
    the password, and the option each part came from."""

    def __init__(self, options, source_dir):
        self.options = options
        self.openssl = options["OPENSSL"]
        # What runs the tools: scripts/release --hosts sets one that it can stop.
        self.runner = subprocess.run
        self.known = {}
        self.time, self.time_source = signing_time(source_dir)
        self.held = self.read_files()
        self.password = self.read_password()
        self.handed = Handed(**{name: data for name, data in
                                (("certificate", self.held.get("SigningCertificate")),
                                 ("key", self.held.get("SigningKey")),
                                 ("pkcs12", self.held.get("SigningPkcs12")),
                                 ("password", self.password)) if data is not None})
        if options["SigningPkcs12"]:
            self.chain_option = self.key_option = "SigningPkcs12"
            self.chain, key = self.read_pkcs12()
        else:
            self.chain_option, self.key_option = "SigningCertificate", "SigningKey"
            self.chain, key = self.read_pem()
        self.leaf = self.facts(self.chain[0])
        if key != self.leaf.public_key:
            refuse(self.key_option, options[self.key_option],
                   f"it is not the key of the certificate '{self.leaf.subject}'")
        self.check_leaf()
        self.fingerprint = self.leaf.fingerprint
        self.roots = [pem for pem in self.chain if self.facts(pem).self_signed()]
        self.time_stamp_roots = self.read_time_stamp_roots()
        self.check_chain()

    def run(self, *arguments, given=None):
        return self.runner([self.openssl, *arguments], input=given, capture_output=True,
                           pass_fds=self.handed.all())

    def open_key(self, option, data):
        """The private key of DATA (PEM), opened with the password where it is encrypted."""
        try:
            return serialization.load_pem_private_key(data, None)
        except TypeError:  # it is encrypted
            pass
        except (ValueError, UnsupportedAlgorithm):
            refuse(option, self.options[option], "it is not a PEM private key")
        if self.password is None:
            refuse(option, self.options[option],
                   "it is encrypted; name the file holding its password with SigningPasswordFile")
        try:
            return serialization.load_pem_private_key(data, self.password)
        except (TypeError, ValueError, UnsupportedAlgorithm):
            self.password_refused(option)

    def passin(self):
        """openssl's password arguments: the password never appears on a command line, and
        openssl never asks at a terminal."""
        if self.password:
            return ["-passin", "file:" + self.handed.path("password")]
        return ["-passin", "pass:"]

    def read_files(self):
        """The bytes of the signer's files, read once: what is checked is what signs."""
        held = {}
        for option in inputs.SIGNER_FILES:
            path = self.options.get(option, "")
            if path:
                require_file(option, path)
                with open(path, "rb") as f:
                    held[option] = f.read()
        return held

    def read_password(self):
        if "SigningPasswordFile" not in self.held:
            return None
        return self.held["SigningPasswordFile"].split(b"\n", 1)[0].rstrip(b"\r")

    def read_time_stamp_roots(self):
        """The roots a time stamp may chain to: the signer's, those TimestampRoots names, and
        this machine's."""
        named = self.held.get("TimestampRoots")
        if named is None:
            return []
        roots = PEM_CERTIFICATE.findall(named)
        if not roots:
            refuse("TimestampRoots", self.options["TimestampRoots"], "it holds no PEM certificate")
        return roots

    def password_refused(self, option):
        if self.password is None:
            refuse(option, self.options[option],
                   "it is encrypted; name the file holding its password with SigningPasswordFile")
        refuse("SigningPasswordFile", self.options["SigningPasswordFile"],
               f"its password does not open {option}")

    def read_pem(self):
        chain = PEM_CERTIFICATE.findall(self.held["SigningCertificate"])
        if not chain:
            refuse("SigningCertificate", self.options["SigningCertificate"], "it holds no PEM certificate")
        return chain, public_key(self.open_key("SigningKey", self.held["SigningKey"]))

    def read_pkcs12(self):
        path = self.options["SigningPkcs12"]
        held = self.handed.path("pkcs12")
        opened = self.run("pkcs12", "-in", held, "-nodes", *self.passin())
        if opened.returncode and b"unsupported" in opened.stderr:
            # Older tools encrypt with algorithms OpenSSL 3 keeps in its legacy provider.
            opened = self.run("pkcs12", "-legacy", "-in", held, "-nodes", *self.passin())
        if opened.returncode:
            if b"invalid password" in opened.stderr:
                self.password_refused("SigningPkcs12")
            refuse("SigningPkcs12", path, "it is not a PKCS#12 file")
        keys = PEM_KEY.findall(opened.stdout)
        certificates = PEM_CERTIFICATE.findall(opened.stdout)
        if len(keys) != 1:
            refuse("SigningPkcs12", path, f"it holds {len(keys)} private keys; one is needed")
        # The leaf is the certificate of the key; the others are its chain.
        key = public_key(serialization.load_pem_private_key(keys[0], None))
        leaves = [pem for pem in certificates if self.facts(pem).public_key == key]
        if not leaves:
            refuse("SigningPkcs12", path, "it holds no certificate of its key")
        return leaves[:1] + [pem for pem in certificates if pem != leaves[0]], key

    def facts(self, pem):
        if pem not in self.known:
            try:
                self.known[pem] = Certificate(x509.load_pem_x509_certificate(pem))
            except ValueError:
                self.refuse_chain("it holds a certificate that cannot be read")
        return self.known[pem]

    def refuse_chain(self, reason):
        refuse(self.chain_option, self.options[self.chain_option], reason)

    def check_leaf(self):
        start, end, now = self.leaf.start, self.leaf.end, int(time.time())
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
        if not self.leaf.code_signing:
            self.refuse_chain(f"it is not for code signing: its extended key usage is {', '.join(self.leaf.usage)}")
        if not self.leaf.signs:
            self.refuse_chain(f"its key may not make signatures: its key usage is {', '.join(self.leaf.key_usage)}, "
                              "without Digital Signature")

    def trusted(self):
        """The roots a verifier trusts here, as handed files: "roots", those in the chain
        given and this machine's (only the chain's when the chain reaches one of them:
        every verification is spared reading the machine's 140 roots); "time_stamp_roots",
        TimestampRoots', the chain's and this machine's."""
        if not hasattr(self, "trusted_roots"):
            own = b"".join(self.roots)
            self.trusted_roots = Handed(roots=own if self.own_root else own + system_roots(),
                                        time_stamp_roots=b"".join(self.time_stamp_roots) + own + system_roots())
        return self.trusted_roots

    def tool(self, command, given=None):
        """A signing tool run with the signer's handed files open to it."""
        return self.runner(command, input=given, capture_output=True,
                           pass_fds=self.handed.all() + self.trusted().all())

    def check_chain(self):
        own = b"".join(self.roots)
        with Handed(leaf=self.chain[0], chain=b"".join(self.chain[1:]), own=own, all=own + system_roots()) as handed:
            for roots in (["own"] if own else []) + ["all"]:
                arguments = ["verify", "-no-CApath", "-CAfile", handed.path(roots), "-nameopt", NAME_OPTIONS]
                if len(self.chain) > 1:
                    arguments += ["-untrusted", handed.path("chain")]
                # At the signing time; the verification of the signed image judges it now.
                verified = self.runner([self.openssl, *arguments, "-attime", str(self.time), handed.path("leaf")],
                                       capture_output=True, pass_fds=handed.all())
                if verified.returncode == 0:
                    break
        if verified.returncode:
            self.refuse_chain(self.chain_problem(verified))
        self.own_root = roots == "own"

    def chain_problem(self, verified):
        said = (verified.stdout + verified.stderr).decode("utf-8", "replace").splitlines()
        for number, line in enumerate(said):
            error = re.match(r"error (\d+) at (\d+) depth lookup: (.*)", line)
            if not error:
                continue
            subject = said[number - 1] if number else "?"
            if int(error.group(1)) in ISSUER_MISSING:
                issuers = [self.facts(pem).issuer for pem in self.chain if self.facts(pem).subject == subject]
                issuer = issuers[0] if issuers else subject
                return (f"its chain stops at '{subject}': its issuer '{issuer}' is neither in the file nor "
                        "trusted by this machine; give the chain up to its root")
            return f"its chain does not verify at the signing time {date(self.time)}: {error.group(3)} ('{subject}')"
        return "its chain does not verify: " + (said[-1] if said else "openssl verify failed")

    def sign(self, osslsigncode, unsigned, signed, description):
        """Signs UNSIGNED as SIGNED, checked; returns what the signature carries (carried())."""
        temporary = signed + ".unverified"
        command = [osslsigncode, "sign", "-h", "sha256", "-time", str(self.time), "-n", description]
        if self.options["SigningPkcs12"]:
            command += ["-pkcs12", self.handed.path("pkcs12")]
        else:
            command += ["-certs", self.handed.path("certificate"), "-key", self.handed.path("key")]
        if self.password:
            # osslsigncode before 2.6 reads no password from standard input, but any takes a
            # file, and the handed one is in no folder.
            command += ["-readpass", self.handed.path("password")]
        try:
            self.make_signature(command, unsigned, temporary)
            carried = self.carried(osslsigncode, temporary)
            os.replace(temporary, signed)
            return carried
        finally:
            remove(temporary)

    def make_signature(self, command, unsigned, out):
        """osslsigncode's signature of UNSIGNED, in OUT. A time-stamp server that gives no time
        stamp is asked again, a few times, and then named as the cause: it is the cause when
        the same signature without a time stamp can be made."""
        url = self.options["TimestampUrl"]
        for attempt in range(1, TIME_STAMP_TRIES + 1):
            remove(out)
            done = self.tool(command + (["-ts", url] if url else []) + ["-in", unsigned, "-out", out])
            if done.returncode == 0:
                return
            if not url:
                break
            remove(out)
            alone = self.tool(command + ["-in", unsigned, "-out", out])
            remove(out)
            if alone.returncode:
                done = alone
                break
            if attempt == TIME_STAMP_TRIES:
                refuse("TimestampUrl", url, f"the time-stamp server gave no time stamp in {TIME_STAMP_TRIES} tries: "
                       + telling_line(done))
            time.sleep(TIME_STAMP_PAUSE * attempt)
        self.refuse_chain("osslsigncode could not sign with it: " + telling_line(done))

    def carried(self, osslsigncode, image):
        """The signature of IMAGE checked: it verifies with osslsigncode, carries the signing
        time, and with TimestampUrl a time stamp over this signature that chains to a
        time-stamping root. Returns what the build record says of it."""
        trusted = self.trusted()
        stamp_roots = "time_stamp_roots" if self.options["TimestampUrl"] else "roots"
        verified = self.tool([osslsigncode, "verify", "-CAfile", trusted.path("roots"),
                              "-TSA-CAfile", trusted.path(stamp_roots), "-in", image])
        if verified.returncode:
            self.refuse_chain("the signed installer does not verify: " + telling_line(verified))
        try:
            with open(image, "rb") as f:
                carried = signature.Carried(signature.pkcs7_of(f))
        except signature.Unreadable as unreadable:
            self.refuse_chain(f"the signed installer's signature cannot be read: {unreadable}")
        if carried.signing_time != self.time:
            shown_time = "none" if carried.signing_time is None else date(carried.signing_time)
            self.refuse_chain(f"the signed installer carries the signing time {shown_time}, not {date(self.time)}")
        stamp = self.check_time_stamp(carried) if self.options["TimestampUrl"] else None
        return {"subject": self.leaf.subject, "issuer": self.leaf.issuer, "fingerprint": self.fingerprint,
                "time": carried.signing_time, "time source": self.time_source, "time stamp": stamp}

    def check_time_stamp(self, carried):
        url = self.options["TimestampUrl"]
        if carried.token is None:
            refuse("TimestampUrl", url, "the signed installer carries no time stamp")
        try:
            stamp = signature.TimeStamp(carried.token)
        except signature.Unreadable as unreadable:
            refuse("TimestampUrl", url, f"its time stamp cannot be read: {unreadable}")
        digest = hashlib.new(stamp.digest_name, carried.signature_value).digest()
        if digest != stamp.imprint:
            refuse("TimestampUrl", url, "its time stamp is for other data: the message imprint is not the "
                   "digest of the signature it stamps")
        checked = self.tool([self.openssl, "ts", "-verify", "-digest", digest.hex(), "-in", "/dev/stdin", "-token_in",
                             "-CAfile", self.trusted().path("time_stamp_roots")], given=carried.token)
        if checked.returncode:
            refuse("TimestampUrl", url, "its time stamp does not verify with the time-stamping roots (the signer's, "
                   "TimestampRoots' and this machine's): " + telling_line(checked))
        return {"time": stamp.time, "authority": self.subject(stamp.signer_certificate()), "url": url}

    @staticmethod
    def subject(der):
        """The subject of a DER certificate, as the record names it."""
        if der is None:
            return "(not in the time stamp)"
        return name(x509.load_der_x509_certificate(der).subject)


def system_roots():
    """The roots this machine trusts, as one PEM text."""
    if not os.path.exists(SYSTEM_ROOTS):
        return b""
    with open(SYSTEM_ROOTS, "rb") as f:
        return f.read()


def remove(path):
    if os.path.exists(path):
        os.remove(path)


# What osslsigncode says of a failure, most telling first; its wording differs between
# versions.
TELLING = [re.compile(pattern, re.I) for pattern in
           (r"verify error: ?(.+)", r"^((?:CURL|HTTP) failure: .+)", r"\berror: (.+)", r"^(unsupported .+)",
            r"^(.+: failed)$", r"^(failed .+)")]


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
        for option in ("SigningPasswordFile", "TimestampUrl", "TimestampRoots"):
            if options[option]:
                refuse(option, options[option],
                       "it needs a signer: SigningCertificate and SigningKey, or SigningPkcs12")
        return None
    url = options["TimestampUrl"]
    if url and not re.fullmatch(r"https?://[^\s]+", url):
        refuse("TimestampUrl", url, "it is not an http or https URL")
    if options["TimestampRoots"] and not url:
        refuse("TimestampRoots", options["TimestampRoots"], "it serves only to check time stamps: give TimestampUrl")
    return Signer(options, source_dir)


def main():
    options_file, source_dir, unsigned, signed, signature_file, description = sys.argv[2:8]
    with open(options_file, encoding="utf-8") as f:
        options = json.load(f)
    for stale in (signed, signature_file):
        remove(stale)
    try:
        signer = check(options, source_dir)
        carried = signer.sign(options["OSSLSIGNCODE"], unsigned, signed, description)
    except Refused as refusal:
        print(refusal, file=sys.stderr)
        return 1
    with open(signature_file, "w", encoding="utf-8") as f:
        json.dump(carried, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
