"""What the release tests share: scripts/release run in a folder of its own, a look for
installers left behind, and throwaway signers issued by a throwaway root, made once per
test run in its scratch folder."""
import os
import subprocess
import time

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RELEASE = os.path.join(SOURCE, "scripts", "release")
DAY = 24 * 3600


def release(arguments, out, environment=None, cwd=None):
    """scripts/release with RELEASE_BUILD_DIR=out; its output as text."""
    env = dict(os.environ, RELEASE_BUILD_DIR=out, **(environment or {}))
    return subprocess.run([RELEASE, *arguments], env=env, cwd=cwd, capture_output=True, text=True,
                          errors="replace")


def installers_left(folder):
    """Every file under FOLDER named as a released installer is: installer.exe, or a
    partner's installer-<host>.exe."""
    found = []
    for where, _, names in os.walk(folder):
        found += [os.path.join(where, name) for name in names
                  if name == "installer.exe" or (name.startswith("installer-") and name.endswith(".exe")
                                                 and name != "installer-unsigned.exe")]
    return found


def said_lines(result):
    return [line.strip() for line in (result.stdout + result.stderr).splitlines()]


def stamp(seconds):
    return time.strftime("%Y%m%d%H%M%SZ", time.gmtime(seconds))


class Signers:
    """A root certificate and the code-signing leaves it issues, each with its own key,
    valid from a day ago for a month unless told otherwise. SIGNING_TIME lies inside
    that, for SOURCE_DATE_EPOCH."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.now = int(time.time())
        self.signing_time = self.now
        with open(self.path("ca.cnf"), "w") as f:
            f.write(f"""[ca]
default_ca = ca
[ca]
database = {self.path('index.txt')}
new_certs_dir = {folder}
serial = {self.path('serial')}
default_md = sha256
policy = anything
unique_subject = no
[anything]
commonName = supplied
[root]
basicConstraints = critical, CA:TRUE
keyUsage = keyCertSign, cRLSign
[codeSigning]
basicConstraints = CA:FALSE
extendedKeyUsage = codeSigning
[serverAuth]
basicConstraints = CA:FALSE
extendedKeyUsage = serverAuth
""")
        open(self.path("index.txt"), "w").close()
        with open(self.path("serial"), "w") as f:
            f.write("01\n")
        self.root = self.issue("Throwaway test root", "root", self_signed=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def openssl(self, *arguments):
        subprocess.run(["openssl", *arguments], check=True, capture_output=True)

    def issue(self, name, usage="codeSigning", start=None, end=None, self_signed=False):
        """Issues a certificate: returns the paths of its key, of it alone and of it with
        the root (its chain)."""
        start = self.now - DAY if start is None else start
        end = self.now + 30 * DAY if end is None else end
        key, request, alone, chain = (self.path(f"{name}.{kind}") for kind in ("key", "csr", "crt", "chain.pem"))
        self.openssl("req", "-new", "-newkey", "rsa:2048", "-nodes", "-subj", f"/CN={name}",
                     "-keyout", key, "-out", request)
        signer = ["-selfsign", "-keyfile", key] if self_signed else ["-cert", self.root[1], "-keyfile", self.root[0]]
        self.openssl("ca", "-batch", "-config", self.path("ca.cnf"), *signer, "-extensions", usage,
                     "-startdate", stamp(start), "-enddate", stamp(end), "-notext", "-in", request, "-out", alone)
        with open(chain, "wb") as f:
            for part in (alone, None if self_signed else self.root[1]):
                if part:
                    with open(part, "rb") as p:
                        f.write(p.read())
        return key, alone, chain

    def encrypted_key(self, key, password_file):
        out = key + ".encrypted"
        self.openssl("pkey", "-in", key, "-aes256", "-passout", f"file:{password_file}", "-out", out)
        return out

    def pkcs12(self, key, chain, password, legacy=False):
        out = self.path(os.path.basename(key) + f".{len(password)}{'.legacy' if legacy else ''}.p12")
        self.openssl("pkcs12", "-export", *(["-legacy"] if legacy else []), "-inkey", key, "-in", chain,
                     "-passout", f"pass:{password}", "-out", out)
        return out

    def password_file(self, name, text):
        path = self.path(name)
        with open(path, "w") as f:
            f.write(text)
        return path
