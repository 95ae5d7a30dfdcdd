#!/usr/bin/env bash
# Start-up and size of installer.exe. Time from process start until the window is
# visible and its thread idle, against a bare window program as the floor, alternating
# in one run under the same Wine; then the executable's size broken down by origin.
# Usage: bench/startup_bench.sh [RUNS]   (default 9)
# With WINE_RUN_DPI set (120, 144, 192) both run at that DPI, in the prefix of the tests
# at that DPI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/win32
prefix=$build/wineprefix
[ "${WINE_RUN_DPI:-96}" = 96 ] || prefix=$build/wineprefix-dpi$WINE_RUN_DPI
unset DISPLAY  # a private Xvfb beside the prefix
# Only what this run started, however it ends: the prefix's wineserver and its Xvfb.
trap '"$root/scripts/wine-run" --stop "$prefix"' EXIT
cmake --preset win32 >/dev/null
cmake --build "$build" --target startup_driver installer bare_window >/dev/null
"$root/scripts/wine-run" "$prefix" "$build/bin/startup_driver.exe" "${1:-9}"
echo
python3 "$root/bench/size_breakdown.py" "$build/installer.map" "$build/bin/installer.exe"
