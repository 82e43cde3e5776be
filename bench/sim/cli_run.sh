#!/usr/bin/env bash
# `ladder-cli sim` of 10,000 scans (10 ms each, 0 to 99,990 ms) of a 100-row
# program of valid rungs, an input switched on and off again; the median of
# nine runs' wall-clock times.
# Usage: bench/sim/cli_run.sh [BUILD_DIR]   (default build/default; needs
# ladder-cli and make_rung_program built there)
set -euo pipefail
bin=${1:-build/default}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/make_rung_program" 100 "$work/rungs.lad"
printf '0 X0=1\n50000 X0=0\n99990 expect Y0=0\n' >"$work/run.script"
"$bin/ladder-cli" sim "$work/rungs.lad" "$work/run.script" >"$work/out"
scans=$(($(tail -1 "$work/out" | sed 's/.*scan=\([0-9]*\).*/\1/') + 1))
for run in 1 2 3 4 5 6 7 8 9; do
    start=$(date +%s%N)
    "$bin/ladder-cli" sim "$work/rungs.lad" "$work/run.script" >/dev/null
    echo $((($(date +%s%N) - start) / 1000))
done | sort -n | awk -v scans="$scans" 'NR == 5 { printf "median of 9 runs: %.1f ms (last change in scan %d)\n", $1 / 1000, scans - 1 }'
