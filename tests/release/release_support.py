"""What the release tests share: scripts/release run in a folder of its own, a look for
installers left behind, throwaway signers issued by a throwaway root, made once per test
run in its scratch folder, and a time-stamp server of their own on 127.0.0.1."""
import concurrent.futures
import http.server
import os
import subprocess
import tempfile
import threading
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


def with_output(result, failure):
    """FAILURE (or None) with the end of what the command said, to tell why."""
    if failure:
        return f"{failure}\n{result.stdout[-2000:]}{result.stderr[-3000:]}"
    return None


def check_rows(case, jobs):
    """Each of JOBS, {row: its failure or None, or a future of it}, as a subtest of CASE
    named by its row: a failure fails the row, and the others are still looked at."""
    for name, job in jobs.items():
        with case.subTest(row=name):
            failure = job.result() if isinstance(job, concurrent.futures.Future) else job
            if failure:
                case.fail(failure)


def stamp(seconds):
    return time.strftime("%Y%m%d%H%M%SZ", time.gmtime(seconds))


class Signers:
    """A root certificate and the code-signing leaves it issues, each with its own key (RSA,
    or where KEYS is "ec" the elliptic-curve keys that are made at once), valid from a day
    ago for a month unless told otherwise. SIGNING_TIME lies inside that, for
    SOURCE_DATE_EPOCH."""

    def __init__(self, folder, root_name="Throwaway test root", keys="rsa"):
        self.folder = folder
        self.new_key = (["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"] if keys == "ec"
                        else ["-newkey", "rsa:2048"])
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
[keyEnciphermentOnly]
basicConstraints = CA:FALSE
keyUsage = keyEncipherment
extendedKeyUsage = codeSigning
[serverAuth]
basicConstraints = CA:FALSE
extendedKeyUsage = serverAuth
[timeStamping]
basicConstraints = CA:FALSE
extendedKeyUsage = critical, timeStamping
""")
        open(self.path("index.txt"), "w").close()
        with open(self.path("serial"), "w") as f:
            f.write("01\n")
        self.root = self.issue(root_name, "root", self_signed=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def openssl(self, *arguments):
        subprocess.run(["openssl", *arguments], check=True, capture_output=True)

    def issue(self, name, usage="codeSigning", start=None, end=None, self_signed=False, subject=None):
        """Issues a certificate (its subject the common name NAME, or SUBJECT in openssl's
        /type=value form): returns the paths of its key, of it alone and of it with the
        root (its chain)."""
        start = self.now - DAY if start is None else start
        end = self.now + 30 * DAY if end is None else end
        key, request, alone, chain = (self.path(f"{name}.{kind}") for kind in ("key", "csr", "crt", "chain.pem"))
        self.openssl("req", "-new", *self.new_key, "-nodes", "-utf8", "-subj", subject or f"/CN={name}",
                     "-keyout", key, "-out", request)
        signer = ["-selfsign", "-keyfile", key] if self_signed else ["-cert", self.root[1], "-keyfile", self.root[0]]
        self.openssl("ca", "-batch", "-config", self.path("ca.cnf"), *signer, "-extensions", usage, "-utf8",
                     "-preserveDN", "-startdate", stamp(start), "-enddate", stamp(end), "-notext", "-in", request,
                     "-out", alone)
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


class TimeStampServer:
    """An RFC 3161 time-stamp server on 127.0.0.1: `openssl ts -reply` with the key and
    certificate given, behind a small HTTP server in a thread. At /good it stamps what it is
    asked to; at /other it answers with a stamp made for other data."""

    def __init__(self, folder, key, certificate):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.config = os.path.join(folder, "tsa.cnf")
        with open(os.path.join(folder, "serial"), "w") as f:
            f.write("01\n")
        with open(self.config, "w") as f:
            f.write(f"""[tsa]
default_tsa = tsa_config
[tsa_config]
serial = {os.path.join(folder, 'serial')}
crypto_device = builtin
signer_cert = {certificate}
signer_key = {key}
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
""")
        lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(int(self.headers["Content-Length"]))
                with lock:
                    reply = server.reply(query, other=self.path == "/other")
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

            def log_message(self, *_):
                pass

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.http.server_address[1]}"

    def reply(self, query, other):
        with tempfile.TemporaryDirectory(dir=self.folder) as work:
            asked = os.path.join(work, "query")
            if other:
                data = os.path.join(work, "other")
                with open(data, "wb") as f:
                    f.write(b"other data than the signature")
                subprocess.run(["openssl", "ts", "-query", "-data", data, "-sha256", "-cert", "-out", asked],
                               check=True, capture_output=True)
            else:
                with open(asked, "wb") as f:
                    f.write(query)
            done = subprocess.run(["openssl", "ts", "-reply", "-config", self.config, "-queryfile", asked,
                                   "-out", os.path.join(work, "reply")], capture_output=True)
            with open(os.path.join(work, "reply"), "rb") as f:
                return f.read() if done.returncode == 0 else b""

    def close(self):
        self.http.shutdown()
        self.http.server_close()
