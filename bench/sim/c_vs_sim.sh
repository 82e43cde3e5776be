#!/usr/bin/env bash
# The simulator against the same program as generated C: for each ROWS and
# each of the three programs of bench/il/rung_program.h (rungs all alike:
# contact X0, wires, coil Y0; rungs that all differ, of one, two and three
# contacts in turn; and rungs that all differ, of two contacts each) a
# program of ROWS rows is written,
# exported with ladder-cli export --to c, built with cc -O2 beside c_scans.c,
# and both run SCANS scans; each prints its time a scan, measured inside the
# process (loading and compiling left out). Then, for the largest program of
# rungs that all differ, PAIRS pairs of runs side by side (the simulator, then
# the C), each pair giving the ratio of their times a scan: min / median / max.
# Usage: [PAIRS=9] bench/sim/c_vs_sim.sh [BUILD_DIR [SCANS [ROWS...]]]
#        (default build/default, 2000 scans, 4096 8192 16384 32768 rows)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-build/default}/bin" && pwd)
scans=${2:-2000}
pairs=${PAIRS:-9}
shift $(($# > 2 ? 2 : $#))
rows=("${@:-4096 8192 16384 32768}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind in alike mixed distinct; do
    for count in ${rows[*]}; do
        c=$work/$kind$count
        mkdir "$c"
        "$bin/make_rung_program" "$count" "$c/program.lad" ${kind/alike/}
        "$bin/ladder-cli" export "$c/program.lad" "$c/program.c" --to c
        cc -std=c99 -O2 -o "$c/c_scans" "$c/program.c" "$here/c_scans.c" -I "$c"
        echo "$count rows, $kind:"
        "$bin/sim_scans" "$c/program.lad" "$scans"
        "$c/c_scans" "$scans"
    done
done

# The number before "ns a scan" in a run's line.
per_scan() { sed -n 's/.*: *\([0-9.]*\) ns a scan.*/\1/p'; }
echo "$count rows, distinct, $pairs pairs side by side (simulator / generated C):"
for ((k = 0; k < pairs; ++k)); do
    sim=$("$bin/sim_scans" "$c/program.lad" "$scans" | per_scan)
    gen=$("$c/c_scans" "$scans" | per_scan)
    awk -v sim="$sim" -v gen="$gen" 'BEGIN { printf "%.3f\n", sim / gen }'
done | sort -n | awk '{ r[NR] = $1 } END {
    printf "ratio min %.2f, median %.2f, max %.2f over %d pairs\n", r[1], r[int((NR + 1) / 2)], r[NR], NR
}'
