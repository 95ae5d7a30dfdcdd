#!/bin/sh
# Symbolic links named like the installer's temporaries, made from the Linux side in a
# folder of a Wine drive for the Windows tests of the clean-up of leftovers, and checked
# from this side after them: each is still a link, and what it points to is as it was.
# Usage: leftover_links.sh make|check FOLDER
set -eu
mode=$1 folder=$2
fail() { echo "FAILED: $*"; exit 1; }
case $mode in
make)
  rm -rf "$folder"
  mkdir -p "$folder/elsewhere" "$folder/case" "$folder/CASE"
  printf target >"$folder/target.txt"
  printf elsewhere >"$folder/elsewhere/~in5678.tmp"
  printf upper >"$folder/~IN2345.TMP"
  printf other >"$folder/CASE/~in6789.tmp"
  ln -s target.txt "$folder/~in1234.tmp"             # to a file beside it
  ln -s elsewhere/~in5678.tmp "$folder/~in5678.tmp"  # to a file of the same name elsewhere
  ln -s elsewhere "$folder/~in9abc.tmp"              # to a directory
  # Names that differ from the link's own in letter case alone: the name beside it in
  # capitals, and the same name in a folder whose name differs so.
  ln -s '~IN2345.TMP' "$folder/~in2345.tmp"
  ln -s ../CASE/~in6789.tmp "$folder/case/~in6789.tmp"
  # A file beside the folder whose path is the folder's, one character more and the
  # link's own name.
  printf beside >"$folder/case_~in4321.tmp"
  ln -s ../case_~in4321.tmp "$folder/case/~in4321.tmp"
  ;;
check)
  for link in '~in1234.tmp' '~in5678.tmp' '~in9abc.tmp' '~in2345.tmp' 'case/~in6789.tmp' 'case/~in4321.tmp'; do
    [ -L "$folder/$link" ] || fail "$link is no longer a link"
  done
  [ "$(cat "$folder/target.txt" 2>/dev/null)" = target ] || fail "target.txt changed or went"
  [ "$(cat "$folder/elsewhere/~in5678.tmp" 2>/dev/null)" = elsewhere ] || fail "elsewhere/~in5678.tmp changed or went"
  [ "$(cat "$folder/~IN2345.TMP" 2>/dev/null)" = upper ] || fail "~IN2345.TMP changed or went"
  [ "$(cat "$folder/CASE/~in6789.tmp" 2>/dev/null)" = other ] || fail "CASE/~in6789.tmp changed or went"
  [ "$(cat "$folder/case_~in4321.tmp" 2>/dev/null)" = beside ] || fail "case_~in4321.tmp changed or went"
  [ -d "$folder/elsewhere" ] || fail "the folder elsewhere went"
  rm -rf "$folder"
  echo ok
  ;;
*) fail "usage: $0 make|check FOLDER" ;;
esac
