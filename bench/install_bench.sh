#!/usr/bin/env bash
# Installation with a large payload: the installer built once with the stand-in main
# program and once with a 256 MiB random MainProgramImage, measured side by side in
# one run under the same Wine:
#   - the build time of each (clean build of the installer target);
#   - the time until the window is ready, and private memory then;
#   - the installation's time from the click of Next on the directory page until Next
#     on the install page is enabled, less the 800 ms of pauses, against `cp` of the
#     same bytes into the same folder (and against cp followed by fsync, since the
#     installer flushes its file before it renames it into place);
#   - peak private memory (peak commit) of each;
#   - the payload check on its own: the CRC-32 pass over the first 2 MiB of the payload
#     (the real main program's size) and over all 256 MiB, mapped as the image is.
# Medians of RUNS runs (default 5). Usage: bench/install_bench.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/bench-install}")
runs=${RUNS:-5}
unset DISPLAY  # a private Xvfb beside the prefix
mkdir -p "$out"
payload=$out/payload_256mib.bin
[ "$(stat -c %s "$payload" 2>/dev/null || echo 0)" = 268435456 ] || head -c 268435456 /dev/urandom >"$payload"

now() { date +%s.%N; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

declare -A build_s
for config in small big; do
  rm -rf "$out/$config"
  extra=()
  [ $config = big ] && extra=(-DMainProgramImage="$payload")
  cmake --preset win32 -B "$out/$config" "${extra[@]}" >/dev/null
  # Everything the installer needs except its own objects and payloads, so that the
  # figure is what the payload costs: the stand-in, libraries, the core. The records come
  # with the ui library; they go again, so that the timed build makes them.
  cmake --build "$out/$config" --target installer_app >/dev/null
  [ $config = small ] && cmake --build "$out/$config" --target standin_main_program checksum_driver install_driver >/dev/null
  rm -f "$out/$config"/installer_payloads_checksums.S "$out/$config"/CMakeFiles/installer_payloads.dir/*.obj
  start=$(now)
  cmake --build "$out/$config" --target installer >/dev/null
  build_s[$config]=$(echo "$(now) - $start" | bc -l)
done

# The driver measures from outside, through the harness the end-to-end tests use; it
# starts the installer beside it.
cp "$out/small/bin/install_driver.exe" "$out/big/bin/"

prefix=$out/wineprefix
# Only what this run started, however it ends: the prefix's wineserver and its Xvfb.
trap '"$root/scripts/wine-run" --stop "$prefix"' EXIT
run_driver() {  # config -> one line of figures
  local target=$out/target_$1
  rm -rf "$target" && mkdir -p "$target"
  "$root/scripts/wine-run" "$prefix" "$out/$1/bin/install_driver.exe" installer.exe "Z:${target//\//\\}"
}
figure() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

# A first start makes the prefix and warms Wine; it is not counted.
run_driver small >/dev/null

: >"$out/runs.txt"
for i in $(seq "$runs"); do
  for config in small big; do echo "$config $(run_driver $config)" >>"$out/runs.txt"; done
  rm -rf "$out/target_cp" && mkdir -p "$out/target_cp"
  start=$(now); cp "$payload" "$out/target_cp/quavel.exe"; echo "cp $(echo "$(now) - $start" | bc -l)" >>"$out/runs.txt"
  rm -f "$out/target_cp/quavel.exe"
  start=$(now); cp "$payload" "$out/target_cp/quavel.exe"; sync -d "$out/target_cp/quavel.exe"
  echo "cp_fsync $(echo "$(now) - $start" | bc -l)" >>"$out/runs.txt"
done
rm -rf "$out/target_small" "$out/target_big" "$out/target_cp"
head -c 2097152 "$payload" >"$out/payload_2mib.bin"
check=$("$root/scripts/wine-run" "$prefix" "$out/small/bin/checksum_driver.exe" \
  "Z:${out//\//\\}\\payload_2mib.bin" "Z:${payload//\//\\}")

pick() { grep "^$1 " "$out/runs.txt" | figure "$2" | median; }
pick_plain() { grep "^$1 " "$out/runs.txt" | awk '{print $2}' | median; }
ready_small=$(pick small ready_ms); ready_big=$(pick big ready_ms)
install_small=$(pick small install_ms); install_big=$(pick big install_ms)
peak_small=$(pick small peak_private_mib); peak_big=$(pick big peak_private_mib)
atready_small=$(pick small private_at_ready_mib); atready_big=$(pick big private_at_ready_mib)
cp_s=$(pick_plain cp); cp_fsync_s=$(pick_plain cp_fsync)
write_s=$(echo "($install_big - 800) / 1000" | bc -l)

printf 'build: small %.1f s, big %.1f s, difference %.1f s\n' "${build_s[small]}" "${build_s[big]}" \
  "$(echo "${build_s[big]} - ${build_s[small]}" | bc -l)"
printf 'window ready (median of %d): small %.0f ms, big %.0f ms\n' "$runs" "$ready_small" "$ready_big"
printf 'private memory at ready: small %.2f MiB, big %.2f MiB\n' "$atready_small" "$atready_big"
printf 'install, click to Next enabled: small %.0f ms, big %.0f ms; writing (less 800 ms) %.0f ms\n' \
  "$install_small" "$install_big" "$(echo "$write_s * 1000" | bc -l)"
printf 'throughput: installer %.0f MiB/s, cp %.0f MiB/s (%.2f of it), cp+fsync %.0f MiB/s (%.2f of it)\n' \
  "$(echo "256 / $write_s" | bc -l)" "$(echo "256 / $cp_s" | bc -l)" "$(echo "$cp_s / $write_s" | bc -l)" \
  "$(echo "256 / $cp_fsync_s" | bc -l)" "$(echo "$cp_fsync_s / $write_s" | bc -l)"
printf 'peak private memory: small %.2f MiB, big %.2f MiB, difference %.2f MiB\n' "$peak_small" "$peak_big" \
  "$(echo "$peak_big - $peak_small" | bc -l)"
echo "$check" | awk '{printf "payload check: %s bytes, first pass %s ms, resident %s ms (%s MiB/s)\n", \
  substr($2, 7), substr($3, 10), substr($4, 9), substr($5, 12)}'
