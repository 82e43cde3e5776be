#!/usr/bin/env bash
# The editor's figures in a real window: start-up, click to picture, peak
# memory with a 32768-row program, idle CPU (window_timing.cpp says how each
# is taken). A private Xvfb of 1920x1080 (the window at scale 2), no window
# manager, so nothing else runs on the display.
# Usage: bench/window_timing/run.sh [BUILD_DIR]   (default build/default; needs
# ladder, editor_timed, window_timing and make_rung_program built there, and Xvfb)
set -euo pipefail
bin=$(cd "${1:-build/default}/bin" && pwd)
work=$(mktemp -d)
cleanup() {
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server takes the first free display number and tells it.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

mkdir "$work/programs"
"$bin/make_rung_program" 32768 "$work/programs/BIG"
echo "BIG: $(stat -c %s "$work/programs/BIG") bytes, 32768 rows"
"$bin/window_timing" "$bin/editor_timed" "$bin/ladder" "$work/programs"
