#!/usr/bin/env bash
# Partner variants at scale: scripts/release --hosts of a source tree, signed by a
# throwaway certificate, for COUNT hosts, with the 2 MiB main program stored or the
# 100 MiB one compressed (bench/bench_programs.sh). Prints one line: the tree's commit,
# the program, the hosts, the variants made at once (JOBS; empty: as many as the release
# takes), the total wall time, the median of the times the release gives its variants,
# the CPU time (user + system of everything it ran) per variant, the cores it kept busy
# on average (CPU time / wall time), the first build's and the variants' own times where
# the release says them, and the load before and after (uptime).
# Usage: bench/release_bench.sh TREE 2mib|100mib COUNT [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$(cd "$1" && pwd) size=$2 count=$3 jobs=${4:-}
out=$(realpath -m "${BENCH_DIR:-$root/build/bench-release}")
mkdir -p "$out"
"$root/bench/bench_programs.sh" "$out"

if [ ! -s "$out/signer/key.pem" ]; then
  mkdir -p "$out/signer"
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Throwaway benchmark signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$out/signer/key.pem" -out "$out/signer/cert.pem" 2>/dev/null
fi
hosts=$out/hosts-$count.txt
[ -s "$hosts" ] || for i in $(seq -w "$count"); do echo "partner-$i.example.com"; done >"$hosts"

case $size in
  2mib) options=(-DCompressPayloads=OFF) ;;
  100mib) options=(-DCompressPayloads=ON) ;;
  *) echo "release_bench.sh: size is 2mib or 100mib" >&2; exit 2 ;;
esac
commit=$(git -C "$tree" rev-parse --short HEAD)
build=$out/build-$commit-$size
log=$out/log-$commit-$size-$count${jobs:+-j$jobs}.txt
job_option=()
[ -z "$jobs" ] || job_option=(--jobs "$jobs")
load_before=$(uptime | sed 's/.*load average: //')
# The certificate is newer than any commit: signed at a time it covers.
export SOURCE_DATE_EPOCH=$(stat -c %Y "$out/signer/cert.pem")
RELEASE_BUILD_DIR=$build /usr/bin/time -o "$log.time" -f '%e %U %S' \
  "$tree/scripts/release" --hosts "$hosts" "${job_option[@]}" "${options[@]}" \
  -DMainProgramImage="$out/program_$size.exe" \
  -DSigningCertificate="$out/signer/cert.pem" -DSigningKey="$out/signer/key.pem" >"$log" 2>&1 ||
  { tail -n 20 "$log"; exit 1; }
load_after=$(uptime | sed 's/.*load average: //')
read -r wall user system <"$log.time"
median=$(sed -n 's/.*installer-.*\.exe in \([0-9.]*\) s.*/\1/p' "$log" |
  sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}')
first=$(sed -n 's/.*: first build in \([0-9.]*\) s$/\1/p' "$log")
phase=$(sed -n 's/.*: [0-9]* variants made in \([0-9.]*\) s,.*/\1/p' "$log")
made=$(ls "$build/variants" | grep -c '\.exe$')
[ "$made" -eq "$count" ] || { echo "release_bench.sh: $made of $count variants made" >&2; exit 1; }
awk -v c="$commit" -v s="$size" -v n="$count" -v j="${jobs:-all}" -v w="$wall" -v u="$user" -v y="$system" \
  -v m="$median" -v f="${first:--}" -v p="${phase:--}" -v lb="$load_before" -v la="$load_after" 'BEGIN {
  printf "tree=%s program=%s hosts=%d jobs=%s total_s=%.1f median_s=%.3f cpu_per_variant_s=%.3f cores_used=%.1f first_build_s=%s variants_s=%s load_before=%s load_after=%s\n",
    c, s, n, j, w, m, (u + y) / n, (u + y) / w, f, p, lb, la }'
rm -rf "$build"
