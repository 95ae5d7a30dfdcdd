#!/bin/sh
# The DLLs that the loader resolves before the program's first instruction: only
# KERNEL32 and msvcrt, which the system always takes from its own folder.
# Usage: import_table_test.sh OBJDUMP EXECUTABLE
set -eu
imports=$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p' | LC_ALL=C sort | tr '\n' ' ')
echo "imports: $imports"
[ "$imports" = "KERNEL32.dll msvcrt.dll " ] || { echo "FAILED: only KERNEL32.dll and msvcrt.dll may be imported"; exit 1; }
