#!/usr/bin/env python3
"""The signer's checks, called as the configure step calls them (cmake/signer.py's
check()), on throwaway signers: each row is the signing options and the one line that
refuses them, or None where they sign. The releases that run these checks through CMake
and sign are in mistakes_test.py; here are the cases that differ only inside the check.

Usage: signer_test.py
"""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "cmake"))
import inputs  # noqa: E402
import signer  # noqa: E402
from refusal import Refused  # noqa: E402
from release_support import SOURCE, Signers  # noqa: E402


def options(**given):
    """The options of a build with the signing options GIVEN."""
    chosen = {name: "" for name in inputs.NAMES}
    chosen.update(given, OSSLSIGNCODE="osslsigncode", OPENSSL="openssl")
    return chosen


class Checks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="signer-test.")
        cls.signers = signers = Signers(os.path.join(cls.scratch.name, "signers"), keys="ec")
        cls.key, cls.leaf, cls.chain = signers.issue("Throwaway release signer")
        words = "throwaway password"
        cls.password = signers.password_file("password", words + "\n")
        cls.crlf = signers.password_file("crlf-password", words + "\r\n")
        cls.empty = signers.password_file("empty-password", "")
        cls.encrypted = signers.encrypted_key(cls.key, cls.password)
        cls.pkcs12 = signers.pkcs12(cls.key, cls.chain, words)
        cls.open_pkcs12 = signers.pkcs12(cls.key, cls.chain, "")
        cls.environment = dict(os.environ)
        os.environ["SOURCE_DATE_EPOCH"] = str(signers.signing_time)

    @classmethod
    def tearDownClass(cls):
        os.environ.clear()
        os.environ.update(cls.environment)
        cls.scratch.cleanup()

    def refusal(self, given, environment=None):
        saved = dict(os.environ)
        os.environ.update(environment or {})
        try:
            signer.check(options(**given), SOURCE)
            return None
        except Refused as refused:
            return str(refused)
        finally:
            os.environ.clear()
            os.environ.update(saved)

    def test_rows(self):
        pem = {"SigningCertificate": self.chain, "SigningKey": self.encrypted}
        rows = [
            # A password file written on Windows: its line ends in CR LF, and the CR is no
            # part of the password, for a PEM key (read here) or a PKCS#12 file (openssl).
            ("crlf-password-opens-a-pem-key", dict(pem, SigningPasswordFile=self.crlf), None, None),
            ("crlf-password-opens-a-pkcs12-file", {"SigningPkcs12": self.pkcs12, "SigningPasswordFile": self.crlf},
             None, None),
            # The empty password, handed as an empty file, opens a PKCS#12 file without one.
            ("empty-password-opens-an-open-pkcs12-file",
             {"SigningPkcs12": self.open_pkcs12, "SigningPasswordFile": self.empty}, None, None),
            # A file that holds no key at all is that, whether or not a password is named.
            ("certificate-as-the-key", {"SigningCertificate": self.chain, "SigningKey": self.leaf}, None,
             f"SigningKey '{self.leaf}' is refused: it is not a PEM private key"),
            ("certificate-as-the-key-with-a-password",
             {"SigningCertificate": self.chain, "SigningKey": self.leaf, "SigningPasswordFile": self.password}, None,
             f"SigningKey '{self.leaf}' is refused: it is not a PEM private key"),
            ("unencrypted-key-with-a-password",
             {"SigningCertificate": self.chain, "SigningKey": self.key, "SigningPasswordFile": self.password},
             None, None),
            # The signing time is a whole number, all of it.
            ("source-date-epoch-that-only-begins-with-a-number", dict(pem, SigningPasswordFile=self.password),
             {"SOURCE_DATE_EPOCH": str(self.signers.signing_time) + "x"},
             f"SOURCE_DATE_EPOCH '{self.signers.signing_time}x' is refused: it is not a whole number of seconds "
             "since 1970"),
        ]
        for name, given, environment, wanted in rows:
            with self.subTest(row=name):
                self.assertEqual(self.refusal(given, environment), wanted)

    def test_a_certificate_that_cannot_be_read_is_refused_in_one_line(self):
        damaged = os.path.join(self.scratch.name, "damaged.pem")
        with open(self.chain, "rb") as f:
            text = f.read()
        with open(damaged, "wb") as f:
            f.write(text.replace(b"\n", b"\nAAAA", 1))
        refusal = self.refusal({"SigningCertificate": damaged, "SigningKey": self.key})
        self.assertEqual(refusal, f"SigningCertificate '{damaged}' is refused: it holds a certificate that cannot be "
                                  "read")

    def test_names_are_given_as_openssl_gives_them_and_in_utf8(self):
        key, _, chain = self.signers.issue("鹭汀 test signer", subject="/serialNumber=91330100/O=Example, Ltd./"
                                                                       "CN=鹭汀 test signer")
        checked = signer.check(options(SigningCertificate=chain, SigningKey=key), SOURCE)
        self.assertEqual(checked.leaf.subject, r"CN=鹭汀 test signer,O=Example\, Ltd.,serialNumber=91330100")
        self.assertEqual(checked.leaf.issuer, "CN=Throwaway test root")


if __name__ == "__main__":
    unittest.main(verbosity=2)
