#!/bin/sh
# Makes a delay-import library from one of the toolchain's import libraries: the same
# functions under the same names, but the DLL is loaded at the first call of one of them
# instead of by the loader before the program's first instruction.
# Usage: delay_import_library.sh NM DLLTOOL OBJCOPY IMPORT_LIBRARY OUTPUT
set -eu
nm=$1 dlltool=$2 objcopy=$3 import=$(realpath "$4")
# dlltool names the members and their symbols after the output's path: made in the
# output's folder, they carry the file's name alone, wherever the build is.
cd "$(dirname "$5")"
out=$(basename "$5")
def=${out%.a}.def

# Every function the import library offers: a jump stub "_Name@N" (T) beside its slot
# "__imp__Name@N" (I); a slot without a stub is data, which cannot be loaded late.
{
  echo "LIBRARY \"$("$dlltool" -I "$import")\""
  echo EXPORTS
  "$nm" -g --defined-only "$import" |
    awk '$2 == "T" { stub[$3] = 1 } $2 == "I" { slot[$3] = 1 }
         END { for (s in stub) if (("__imp_" s) in slot) print substr(s, 2) }' |
    LC_ALL=C sort
} >"$def"

# -k: the DLL is asked for "Name", as the import library's own entries ask for it, not
# for the decorated "Name@N", which it does not export.
"$dlltool" -k -d "$def" -y "$out"

# ld drops the code section of an import library's member when nothing refers to the
# symbols defined there: the jump stub, unused by calls through __imp_. In a delay-import
# member that section holds what the slot points at until the first call, the code that
# asks the delay-load helper for the function; dropped, the first call jumps to address
# 0. Marked as data, it is kept, and it still lands in .text by its name.
"$objcopy" --rename-section '.text=.text$delay,contents,alloc,load,readonly,data' "$out"
