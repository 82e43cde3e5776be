#!/bin/sh
# Writes a program file from its text form, the lines `ladder-cli dump`
# prints: a row number, then ten cells id:name:canshu.
#   sh examples/make_program.sh examples/rung.txt examples/rung.lad
# Each row becomes 420 bytes, ten cells of 42: the id in two bytes, low byte
# first, then name (10 bytes), canshu (10) and msg (20), each text padded
# with zero bytes.
set -eu
[ $# -eq 2 ] || { echo "usage: sh make_program.sh TEXT PROGRAM" >&2; exit 2; }

byte() { printf "\\$(printf %03o "$1")"; }

# text WIDTH TEXT: the text and zero bytes up to WIDTH (a field keeps its last
# byte for the terminator).
text() {
    [ ${#2} -lt "$1" ] || { echo "make_program.sh: '$2' is too long" >&2; exit 1; }
    printf %s "$2"
    head -c $(($1 - ${#2})) /dev/zero
}

cell() {
    id=${1%%:*} rest=${1#*:}
    byte $((id % 256))
    byte $((id / 256))
    text 10 "${rest%%:*}"
    text 10 "${rest#*:}"
    text 20 ""
}

while read -r row c0 c1 c2 c3 c4 c5 c6 c7 c8 c9; do
    for c in "$c0" "$c1" "$c2" "$c3" "$c4" "$c5" "$c6" "$c7" "$c8" "$c9"; do cell "$c"; done
done <"$1" >"$2"
