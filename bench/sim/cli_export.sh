#!/usr/bin/env bash
# `ladder-cli export` of the 32,768-row program of valid rungs to a .st file:
# the median of nine runs' wall-clock times, process start, reading, the
# check and the compile included.
# Usage: bench/sim/cli_export.sh [BUILD_DIR]   (default build/default; needs
# ladder-cli and make_rung_program built there)
set -euo pipefail
bin=${1:-build/default}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/make_rung_program" 32768 "$work/rungs.lad"
for run in 1 2 3 4 5 6 7 8 9; do
    start=$(date +%s%N)
    "$bin/ladder-cli" export "$work/rungs.lad" "$work/rungs.st"
    echo $((($(date +%s%N) - start) / 1000))
done | sort -n >"$work/times"
awk -v bytes="$(wc -c <"$work/rungs.st")" \
    'NR == 5 { printf "median of 9 runs: %.1f ms (%d bytes written)\n", $1 / 1000, bytes }' "$work/times"
