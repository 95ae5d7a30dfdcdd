#!/bin/sh
# Signs a Windows image in place: Authenticode with SHA-256, and an RFC 3161 timestamp
# when a server is named. The signing time is SOURCE_DATE_EPOCH, else the time of the
# sources' last commit, never the clock: signing the same image again gives the same
# bytes (a server's timestamp, by its nature, does not).
# Usage: sign.sh OSSLSIGNCODE IMAGE CERTIFICATE KEY DESCRIPTION SOURCE_DIR [TIMESTAMP_URL]
set -e
tool=$1 image=$2 certificate=$3 key=$4 description=$5 sources=$6 url=${7:-}
when=${SOURCE_DATE_EPOCH:-$(git -C "$sources" log -1 --format=%ct 2>/dev/null || true)}
if [ -z "$when" ]; then
  echo "sign.sh: no signing time: set SOURCE_DATE_EPOCH or build from a git checkout" >&2
  exit 1
fi
set -- sign -h sha256 -n "$description" -certs "$certificate" -key "$key" -time "$when"
[ -z "$url" ] || set -- "$@" -ts "$url"
rm -f "$image.signed"
"$tool" "$@" -in "$image" -out "$image.signed" >/dev/null
mv "$image.signed" "$image"
