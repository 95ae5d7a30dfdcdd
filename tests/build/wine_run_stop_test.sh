#!/usr/bin/env bash
# scripts/wine-run --stop ends the Xvfb that the prefix's pid file records, and nothing
# else: a pid that a stale file names may by now be any process, another prefix's Xvfb
# among them. Real Xvfbs are started here as wine-run starts its own; no Wine runs.
# Usage: wine_run_stop_test.sh WINE_RUN
set -uo pipefail
wine_run=$1
scratch=$(mktemp -d)
started=()
trap 'kill "${started[@]}" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
prefix=$scratch/prefix

start_xvfb() {
  setsid Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$scratch/displayfd.$1" >/dev/null 2>&1 &
  started+=($!)
  pid=$!
  for _ in $(seq 200); do [ -s "$scratch/displayfd.$1" ] && return; sleep 0.05; done
  fail "Xvfb did not start"
}
start_time() { local stat; stat=$(cat "/proc/$1/stat"); read -r -a f <<<"${stat##*) }"; echo "${f[19]}"; }
alive() { [ -e "/proc/$1" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat")" != Z ]; }
gone_within_seconds() { for _ in $(seq 100); do alive "$1" || return 0; sleep 0.05; done; return 1; }
# Writes the pid file, runs --stop and checks that the file went.
stop_with() {
  echo "$1" >"$prefix.xvfb.pid"
  touch "$prefix.display" "$prefix.displayfd"
  "$wine_run" --stop "$prefix" || fail "--stop failed for a pid file holding '$1'"
  [ ! -e "$prefix.xvfb.pid" ] && [ ! -e "$prefix.display" ] || fail "--stop left the files for '$1'"
}

sleep 300 &
unrelated=$!
started+=($unrelated)
start_xvfb other
other=$pid
start_xvfb own
own=$pid

cases=(
  "$unrelated $(start_time "$unrelated")|an unrelated process with its own start time"
  "$unrelated|an unrelated process, no start time"
  "$other 1|another Xvfb started at another time"
  "not-a-pid|no pid at all"
)
for c in "${cases[@]}"; do
  stop_with "${c%%|*}"
  alive "$unrelated" && alive "$other" && alive "$own" || fail "a process was ended for ${c#*|}"
done

stop_with "$own $(start_time "$own")"
gone_within_seconds "$own" || fail "the recorded Xvfb still runs"
alive "$other" && alive "$unrelated" || fail "more than the recorded Xvfb was ended"
echo ok
