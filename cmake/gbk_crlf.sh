#!/bin/sh
# UTF-8 text with LF line ends in, GBK with CR LF after every line out.
set -e
iconv -f UTF-8 -t GBK "$1" | sed 's/$/\r/' >"$2.tmp"
mv "$2.tmp" "$2"
