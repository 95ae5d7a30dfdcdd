#!/usr/bin/env bash
# The main program stored compressed (CompressPayloads) against stored, on two realistic
# programs of 2 MiB and 100 MiB (bench/bench_programs.sh). For each, one build tree gives
# installer.exe (stored) and installer_compressed.exe from the same objects, measured side
# by side under one Wine:
#   - the build of installer_compressed.exe once installer.exe is built, which is the
#     compressor's run (cmake/compress.py) and the link, with the build's peak memory;
#   - both installers' sizes, against what xz -9e with the x86 filter makes of the program;
#   - RUNS runs alternating the two (default 5): the time until the window is ready,
#     private memory and working set then, the click of Next on the directory page until
#     Next on the install page is enabled, the most private memory seen meanwhile (looked
#     at every millisecond: Wine's own peak is the current figure) and the peak working set;
#   - the decoder alone (decode_driver) on the compressed record mapped as the image is.
# Medians. Usage: bench/compress_bench.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/bench-compress}")
runs=${RUNS:-5}
unset DISPLAY  # a private Xvfb beside the prefix
mkdir -p "$out"

"$root/bench/bench_programs.sh" "$out"

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
figure() { sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p"; }
pictures=$(($(stat -c %s "$root/assets/banner.jpg") + $(stat -c %s "$root/assets/window_icon.ico")))

sizes="2mib 100mib"
declare -A build_s build_mib xz crc
for size in $sizes; do
  program=$out/program_$size.exe
  tree=$out/build_$size
  rm -rf "$tree"
  cmake --preset win32 -B "$tree" -DMainProgramImage="$program" >/dev/null
  # The driver measures from outside, through the harness the end-to-end tests use; it
  # starts the installers beside it.
  cmake --build "$tree" --target installer decode_driver install_driver >/dev/null
  read -r build_s[$size] build_mib[$size] < <(python3 - "$tree" <<'EOF'
import resource, subprocess, sys, time
start = time.time()
subprocess.run(["cmake", "--build", sys.argv[1], "--target", "installer_compressed"], check=True,
               stdout=subprocess.DEVNULL)
print("%.1f %.0f" % (time.time() - start, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024))
EOF
  )
  read -r xz[$size] crc[$size] < <(python3 - "$program" <<'EOF'
import lzma, sys, zlib
data = open(sys.argv[1], "rb").read()
# What `xz -9e --x86` writes: its container with a CRC-64, the x86 filter, LZMA2 at 9e.
filters = [{"id": lzma.FILTER_X86}, {"id": lzma.FILTER_LZMA2, "preset": 9 | lzma.PRESET_EXTREME}]
print(len(lzma.compress(data, format=lzma.FORMAT_XZ, check=lzma.CHECK_CRC64, filters=filters)), zlib.crc32(data))
EOF
  )
done

prefix=$out/wineprefix
# Only what this run started, however it ends: the prefix's wineserver and its Xvfb.
trap '"$root/scripts/wine-run" --stop "$prefix"' EXIT
run_driver() {  # size exe -> one line of figures
  local target=$out/target
  rm -rf "$target" && mkdir -p "$target"
  "$root/scripts/wine-run" "$prefix" "$out/build_$1/bin/install_driver.exe" "$2" "Z:${target//\//\\}"
}
# A first start makes the prefix and warms Wine; it is not counted.
run_driver 2mib installer.exe >/dev/null

: >"$out/runs.txt"
for i in $(seq "$runs"); do
  for size in $sizes; do
    for exe in installer installer_compressed; do echo "$size $exe $(run_driver $size $exe.exe)" >>"$out/runs.txt"; done
  done
done
rm -rf "$out/target"

pick() { grep "^$1 $2 " "$out/runs.txt" | figure "$3" | median; }
{
  for size in $sizes; do
    tree=$out/build_$size
    record=$tree/installer_payloads_compressed_MainProgramImage.record
    stored=$(stat -c %s "$tree/bin/installer.exe")
    compressed=$(stat -c %s "$tree/bin/installer_compressed.exe")
    overhead=$((compressed - pictures - xz[$size]))
    # The window: the dictionary that the record's property byte names.
    prop=$(od -An -tu1 -j12 -N1 "$record" | tr -d ' ')
    window_mib=$(python3 -c "print((2 | $prop & 1) << ($prop // 2 + 11) >> 20)")
    decode=$("$root/scripts/wine-run" "$prefix" "$tree/bin/decode_driver.exe" \
      "Z:${record//\//\\}" "${crc[$size]}")
    echo "== program of $(stat -c %s "$out/program_$size.exe") bytes"
    printf 'build of installer_compressed.exe after installer.exe: %s s, peak memory %s MiB\n' \
      "${build_s[$size]}" "${build_mib[$size]}"
    printf 'installer.exe %d bytes stored, %d compressed (record %d); xz -9e --x86 %d\n' \
      "$stored" "$compressed" "$(stat -c %s "$record")" "${xz[$size]}"
    printf 'compressed beyond the pictures (%d) and the xz size: %d bytes (target at most 131072)\n' \
      "$pictures" "$overhead"
    for what in ready_ms install_ms private_at_ready_mib working_set_at_ready_mib most_private_mib peak_working_set_mib; do
      s=$(pick "$size" installer "$what"); c=$(pick "$size" installer_compressed "$what")
      printf '%s (median of %d): stored %s, compressed %s, difference %s\n' "$what" "$runs" "$s" "$c" \
        "$(awk "BEGIN {print $c - $s}")"
    done
    printf 'window (dictionary) %d MiB: private memory may grow by %d MiB\n' "$window_mib" "$((window_mib + 4))"
    echo "decoder alone: $decode"
  done
} | tee "$out/summary.txt"
