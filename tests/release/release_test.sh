#!/usr/bin/env bash
# A signed release through scripts/release, in a folder of another name and at another
# time than the test tree's build: its last line is sha256sum's, it says that it signed
# (and, without a main program, that it carries the stand-in), it carries the tree's
# installer.exe byte for byte under a signature that verifies, one flipped byte breaks
# the signature, the signed installer starts, its build record names what went into
# it and no key or password, and signing it again, from the PEM files or from a PKCS#12
# file of the same signer, gives the same bytes.
# Usage: release_test.sh WIN32_BUILD_DIR [CMAKE_OPTIONS of that build...]
# TREE_INSTALLER names the tree's program that the release must equal (installer.exe).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
tree=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/release-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# A throwaway signer, made here and gone with the scratch folder.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Throwaway release test signer" \
  -addext extendedKeyUsage=codeSigning -keyout "$scratch/key.pem" -out "$scratch/cert.pem" 2>/dev/null
# Signed at a time the throwaway certificate covers: the commit's time lies before it was
# made, and a verifier may judge the certificate at the signing time.
export SOURCE_DATE_EPOCH=$(date +%s)

out="$scratch/other folder/release"
RELEASE_BUILD_DIR=$out "$top/scripts/release" "$@" \
  -DSigningCertificate="$scratch/cert.pem" -DSigningKey="$scratch/key.pem" >"$scratch/log" 2>"$scratch/err" \
  || { cat "$scratch/log" "$scratch/err"; fail "scripts/release failed"; }
signed="$out/bin/installer.exe"
[ "$(tail -n1 "$scratch/log")" = "$(sha256sum "$signed")" ] || fail "last line is not sha256sum's: $(tail -n1 "$scratch/log")"
grep -qx "scripts/release: signed and verified: 'CN=Throwaway release test signer', .* (SOURCE_DATE_EPOCH)" \
  "$scratch/log" || fail "it does not say that it signed: $(cat "$scratch/log")"
standin_warning="scripts/release: warning: no MainProgramImage given: this installer carries the project's stand-in program and is not a release"
if grep -q -- '^-DMainProgramImage=$' <(printf '%s\n' "$@"); then
  grep -qxF "$standin_warning" "$scratch/err" || fail "it does not warn that it carries the stand-in: $(cat "$scratch/err")"
else
  grep -qF "stand-in" "$scratch/err" && fail "it warns of the stand-in, given a main program"
fi

osslsigncode verify -CAfile "$scratch/cert.pem" -in "$signed" >"$scratch/verify" 2>&1 \
  || { cat "$scratch/verify"; fail "the signature does not verify"; }
grep -qi "^Message digest algorithm *: *SHA256" "$scratch/verify" || fail "not signed with SHA-256"
description=$(sed -n 's/.*"FileDescription", "\(.*\)".*/\1/p' "$top/src/app/installer.rc")
grep -qF "$description" "$scratch/verify" || fail "the signature does not describe the program as '$description'"

osslsigncode remove-signature -in "$signed" -out "$scratch/unsigned.exe" >/dev/null
cmp "$scratch/unsigned.exe" "$tree/bin/${TREE_INSTALLER:-installer.exe}" || fail "two builds of the same sources differ"

cp "$signed" "$scratch/flipped.exe"
python3 -c 'import sys; f = open(sys.argv[1], "r+b"); f.seek(4096); b = f.read(1); f.seek(4096); f.write(bytes([b[0] ^ 1]))' \
  "$scratch/flipped.exe"
if osslsigncode verify -CAfile "$scratch/cert.pem" -in "$scratch/flipped.exe" >/dev/null 2>&1; then
  fail "a flipped byte still verifies"
fi

# The build record: the commit, and the sha256 of each input as embedded and of the
# output; the key's path and hash, never its content.
record="$out/bin/installer.record.txt"
has() { grep -qxE -- "$1" "$record" || fail "the build record has no line /$1/: $(cat "$record")"; }
has "commit +$(git -C "$top" rev-parse HEAD)( with uncommitted changes)?"
has "  $(sha256sum <"$tree/payloads/main_program.exe" | cut -d' ' -f1)  MainProgramImage"
has "  $(sha256sum <"$tree/payloads/home_page_settings.ini" | cut -d' ' -f1)  HomePageSettings"
has "  $(sha256sum <"$scratch/key.pem" | cut -d' ' -f1)  SigningKey"
has "  $(sha256sum <"$signed" | cut -d' ' -f1)  installer.exe"
has "  SigningKey +$scratch/key.pem"
grep -qF -- "$(sed -n 2p "$scratch/key.pem")" "$record" && fail "the build record holds the key"

# The snapshot tool starts the installer.exe beside it, shows it and closes it with Esc.
cp "$tree/bin/snapshot.exe" "$out/bin/"
SCREENSHOT_DIR="$scratch/shots" "$top/scripts/wine-run" "$tree/wineprefix" "$out/bin/snapshot.exe" \
  || fail "the signed installer did not start and close"

# Linked and signed again, later: the same bytes.
cp "$signed" "$scratch/first.exe"
rm "$signed"
cmake --build "$out" --target release >/dev/null
cmp "$signed" "$scratch/first.exe" || fail "signing again gave other bytes"

# The same signer as a PKCS#12 file with a password: the same signature again.
echo "throwaway password" >"$scratch/password"
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/cert.pem" -passout "file:$scratch/password" \
  -out "$scratch/signer.p12"
cmake "$out" -DSigningCertificate= -DSigningKey= -DSigningPkcs12="$scratch/signer.p12" \
  -DSigningPasswordFile="$scratch/password" >/dev/null
cmake --build "$out" --target release >/dev/null
cmp "$signed" "$scratch/first.exe" || fail "the PKCS#12 file signed otherwise than its PEM files"
has "  SigningPasswordFile +$scratch/password  \(its content is not recorded\)"
grep -qF "throwaway password" "$record" && fail "the build record holds the password"
echo "release: reproducible, signed, verified, started"
