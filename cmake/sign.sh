#!/bin/sh
# Signs a Windows image in place with Authenticode, SHA-256. The signing time is
# SOURCE_DATE_EPOCH, else the time of the sources' last commit, never the clock: signing
# the same image again gives the same bytes (a server's timestamp, asked for among the
# options, by its nature does not).
# Usage: sign.sh OSSLSIGNCODE IMAGE SOURCE_DIR [OSSLSIGNCODE_SIGN_OPTIONS...]
set -e
tool=$1 image=$2 sources=$3
shift 3
when=${SOURCE_DATE_EPOCH:-$(git -C "$sources" log -1 --format=%ct 2>/dev/null || true)}
if [ -z "$when" ]; then
  echo "sign.sh: no signing time: set SOURCE_DATE_EPOCH or build from a git checkout" >&2
  exit 1
fi
rm -f "$image.signed"
"$tool" sign -h sha256 -time "$when" "$@" -in "$image" -out "$image.signed" >/dev/null
mv "$image.signed" "$image"
