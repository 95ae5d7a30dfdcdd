#!/usr/bin/env bash
# An untracked source file beside the product's: it is never built, and the build record
# says that the checkout had uncommitted changes. Tried in a copy of this tree's tracked
# files, committed as a checkout of its own: released clean first (the record names the
# commit alone), then with the untracked file (the record says so, and installer.exe is
# the same bytes as this tree's build with the same options).
# Usage: untracked_test.sh WIN32_BUILD_DIR [CMAKE_OPTIONS of that build...]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
tree=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/untracked-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

copy=$scratch/checkout out=$scratch/build
mkdir -p "$copy"
# The tracked files as they are now, uncommitted edits included: the copy's one commit.
git -C "$top" ls-files -z | (cd "$top" && xargs -0 cp --parents -t "$copy" --)
git -C "$copy" init -q
git -C "$copy" add -A
git -C "$copy" -c user.name=test -c user.email=test@invalid commit -qm copy
ln -s "$top/.deps" "$copy/.deps"  # ignored by git, as in any checkout
commit=$(git -C "$copy" rev-parse HEAD)
record=$out/bin/installer.record.txt

cmake -S "$copy" --preset win32 -B "$out" "$@" >/dev/null
cmake --build "$out" --target release >"$scratch/log" 2>&1 || { cat "$scratch/log"; fail "the clean copy did not build"; }
grep -qx "commit \+$commit" "$record" || fail "the clean copy's record: $(grep ^commit "$record")"
cmp "$out/bin/installer.exe" "$tree/bin/installer.exe" || fail "the copy's installer.exe differs from the tree's"

# Built, this would stop the build; linked, it would stand in for the installation.
cat >"$copy/src/install/untracked_installation.cpp" <<'EOF'
#error an untracked source file was built
void OnClick按钮6() {}
EOF
cmake --build "$out" --target release >"$scratch/log" 2>&1 || { cat "$scratch/log"; fail "the untracked file was built"; }
grep -qx "commit \+$commit with uncommitted changes" "$record" ||
  fail "the record does not say that the checkout had an untracked file: $(grep ^commit "$record")"
cmp "$out/bin/installer.exe" "$tree/bin/installer.exe" || fail "installer.exe changed with the untracked file"
echo "untracked: never built, and the record says so"
