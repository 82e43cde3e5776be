#!/usr/bin/env bash
# The editor's start-up against its floor, side by side: on a private Xvfb of
# 1024x768 (both windows at scale 1, no window manager) the editor up to its
# first present (the welcome picture) and the trivial first_frame, each a
# whole process, run in turn RUNS times after one warm-up; prints the wall
# times and the ratio editor / trivial pair by pair, min / median / max.
# Usage: bench/startup/run.sh [BUILD_DIR [RUNS]]   (default build/default, 21)
set -euo pipefail
bin=$(cd "${1:-build/default}/bin" && pwd)
runs=${2:-21}
source "$(dirname "$0")/../../tests/platform/frontend_window/xvfb_session.sh"
source "$(dirname "$0")/../side_by_side.sh"
XVFB_DIR=$(mktemp -d)
trap xvfb_session_stop EXIT
xvfb_server_start 1024x768 || { echo "Xvfb did not start" >&2; exit 1; }

editor=() floor=() ratios=()
(cd "$bin" && wall_ms ./editor_first_picture && wall_ms ./first_frame) >/dev/null
for ((i = 0; i < runs; i++)); do
    a=$(cd "$bin" && wall_ms ./editor_first_picture)
    b=$(cd "$bin" && wall_ms ./first_frame)
    editor+=("$a") floor+=("$b") ratios+=("$(ratio "$a" "$b")")
done
echo "wall ms, min / median / max of $runs runs"
echo "editor to its welcome picture: $(printf '%s\n' "${editor[@]}" | spread)"
echo "trivial SDL window, one frame: $(printf '%s\n' "${floor[@]}" | spread)"
echo "ratio editor / trivial:        $(printf '%s\n' "${ratios[@]}" | spread)"
