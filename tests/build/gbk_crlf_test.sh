#!/bin/sh
# The settings text's conversion: GBK with CR LF out, and a text GBK cannot hold fails
# the build step and leaves no output behind.
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '[主页设置]\n主页=a\n' >"$dir/good.txt"
sh "$script" "$dir/good.txt" "$dir/good.ini" || fail "a convertible text was refused"
printf '[\326\367\322\263\311\350\326\303]\r\n\326\367\322\263=a\r\n' >"$dir/expected.ini"
cmp -s "$dir/good.ini" "$dir/expected.ini" || fail "the output is not GBK with CR LF"

printf 'a\n\360\237\230\200\n' >"$dir/bad.txt"
sh "$script" "$dir/bad.txt" "$dir/bad.ini" 2>/dev/null && fail "a text GBK cannot hold was taken"
[ -z "$(ls "$dir" | grep '^bad\.ini')" ] || fail "a refused text left output: $(ls "$dir")"
echo ok
