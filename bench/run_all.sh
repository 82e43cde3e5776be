#!/usr/bin/env bash
# Every benchmark of the table in bench/README.md, one after the other, each
# headed by its command, the time and the load average, so that the table's
# figures come from one run. Needs the default build with its benchmarks, the
# web build (build/web/site) and the window tests' packages. The two monkey
# sessions of an hour are left out (their command is in the table).
# Usage: bench/run_all.sh [BUILD_DIR [SITE]] > LOG
#        (default build/default and build/web/site; from the repository root)
set -uo pipefail
build=${1:-build/default}
site=${2:-build/web/site}
bin=$build/bin
work=$(mktemp -d "$PWD/.run_all.XXXXXX")
trap 'rm -rf "$work"' EXIT

step() { # COMMAND...: runs it under a heading; a failure is reported, the run goes on
    echo
    echo "### $*"
    echo "# $(date -u '+%Y-%m-%d %H:%M:%S') UTC, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    "$@" 2>&1 || echo "# exit status $?"
}

"$bin/make_rung_program" 32768 "$work/big.lad"
"$bin/make_rung_program" 1000 "$work/rungs.lad"

step bench/startup/run.sh "$build" 31
step bench/window_timing/run.sh "$build"
step bench/window/idle_cpu.sh "$bin" 10
step bench/window/wakeup_latency.sh "$bin"
step bench/window/run_mode_cpu.sh "$bin" 10
step bench/window/motion_cpu.sh "$bin" 5
step bench/cli/vs_true.sh "$build" 21
step "$bin/shell_bench"
step "$bin/chinese_text_bench"
step "$bin/surface_bench"
step "$bin/checker_bench"
step "$bin/program_file_bench"
step "$bin/program_text_bench"
step "$bin/scan_bench"
step env PAIRS=9 bench/sim/c_vs_sim.sh "$build" 2000
step bench/sim/cli_run.sh "$build"
step "$bin/export_bench"
step bench/sim/cli_export.sh "$build"
step "$bin/plcopen_bench"
step /usr/bin/time -f "%e s %M KiB" "$bin/ladder-cli" export "$work/big.lad" "$work/big.xml"
step /usr/bin/time -f "%e s %M KiB" "$bin/ladder-cli" import "$work/big.xml" "$work/big2.lad"
step cmp "$work/big.lad" "$work/big2.lad"
step bench/il/memory.sh "$build"
step "$bin/serve_load" "$bin/ladder-cli" examples/latch.lad 8 10
step "$bin/serve_load" "$bin/ladder-cli" "$work/rungs.lad" 8 10
step node bench/browser/browser_timing.mjs "$site" 15 60
for cores in 0-14:15 0-7:8 0,1:2; do
    step /usr/bin/time -f "%e s wall" taskset -c "${cores%:*}" \
        ctest --preset default -j"${cores#*:}" --output-on-failure
done
step /usr/bin/time -f "%e s wall" taskset -c 8-11 \
    ctest --preset default -R window_e2e_single_clicks
