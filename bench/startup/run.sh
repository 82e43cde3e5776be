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
XVFB_DIR=$(mktemp -d)
trap xvfb_session_stop EXIT
xvfb_server_start 1024x768 || { echo "Xvfb did not start" >&2; exit 1; }

wall_ms() { # COMMAND...: the wall time of one run in milliseconds
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    echo "$start $EPOCHREALTIME" | awk '{ printf "%.2f\n", ($2 - $1) * 1000 }'
}
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%s / %s / %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

editor=() floor=() ratio=()
(cd "$bin" && wall_ms ./editor_first_picture && wall_ms ./first_frame) >/dev/null
for ((i = 0; i < runs; i++)); do
    a=$(cd "$bin" && wall_ms ./editor_first_picture)
    b=$(cd "$bin" && wall_ms ./first_frame)
    editor+=("$a") floor+=("$b") ratio+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')")
done
echo "wall ms, min / median / max of $runs runs"
echo "editor to its welcome picture: $(printf '%s\n' "${editor[@]}" | summary)"
echo "trivial SDL window, one frame: $(printf '%s\n' "${floor[@]}" | summary)"
echo "ratio editor / trivial:        $(printf '%s\n' "${ratio[@]}" | summary)"
