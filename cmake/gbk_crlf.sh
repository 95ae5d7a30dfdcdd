#!/bin/sh
# UTF-8 text with LF line ends in, GBK with CR LF after every line out.
# Two steps rather than a pipe: sh would take the pipe's status from sed alone, and a
# text iconv cannot convert would be embedded cut short.
set -e
trap 'rm -f "$2.gbk" "$2.tmp"' EXIT
iconv -f UTF-8 -t GBK "$1" >"$2.gbk"
sed 's/$/\r/' "$2.gbk" >"$2.tmp"
mv "$2.tmp" "$2"
