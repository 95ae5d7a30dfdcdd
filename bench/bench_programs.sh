#!/usr/bin/env bash
# Two realistic main programs for the benchmarks, the same bytes on every run from the
# same package: the PE DLLs of Debian's wine32 package (its i386-windows folder),
# stripped copies joined in name order and cut to 2 MiB (the real main program's size)
# and to 100 MiB. Makes OUT_DIR/program_2mib.exe and OUT_DIR/program_100mib.exe unless
# they are there.
# Usage: bench/bench_programs.sh OUT_DIR
set -euo pipefail
out=$1
dlls=/usr/lib/i386-linux-gnu/wine/i386-windows
mkdir -p "$out"
if [ ! -s "$out/program_100mib.exe" ] || [ ! -s "$out/program_2mib.exe" ]; then
  rm -rf "$out/dlls" && mkdir -p "$out/dlls"
  for dll in $(cd "$dlls" && LC_ALL=C ls -- *.dll); do
    cp "$dlls/$dll" "$out/dlls/" && i686-w64-mingw32-strip "$out/dlls/$dll"
  done
  (cd "$out/dlls" && LC_ALL=C ls | xargs cat) >"$out/all.bin"
  head -c 2097152 "$out/all.bin" >"$out/program_2mib.exe"
  head -c 104857600 "$out/all.bin" >"$out/program_100mib.exe"
  rm -rf "$out/dlls" "$out/all.bin"
fi
