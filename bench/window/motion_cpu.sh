#!/bin/bash
# CPU time of the editor in its window under Xvfb while the pointer moves
# without a pause over the work area (a move every 8 ms, faster than a 60 Hz
# frame), at window scale 1 and at scale 2, and with the pointer still.
# Prints the share of one core the editor used in each span.
# Usage: motion_cpu.sh [BIN_DIR] [SECONDS]   (BIN_DIR defaults to build/default/bin)
set -euo pipefail
bin=$(realpath "${1:-build/default/bin}")
seconds=${2:-10}
here=$(dirname "$0")
source "$here/../../tests/platform/frontend_window/xvfb_session.sh"

source "$here/cpu_share.sh"

# Back and forth across the work area, one step a move.
move_steadily() {
    local moves=() i n=$((seconds * 1000 / 8))
    for ((i = 0; i < n; i++)); do
        moves+=(mousemove $((X + WIDTH / 4 + (i % 200) * WIDTH / 400)) $((Y + HEIGHT / 2)) sleep 0.008)
    done
    xdotool "${moves[@]}"
}

for screen in 1000x800 1600x1200; do
    XVFB_CLEANUP='[[ -n ${editor_pid:-} ]] && kill $editor_pid 2>/dev/null'
    xvfb_session_start "$screen"
    folder=$(mktemp -d)
    (cd "$folder" && exec "$bin/ladder") 2>"$XVFB_DIR/ladder.err" &
    editor_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --class '^ladder$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    sleep 1
    xdotool key --window "$window" space
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 1
    cpu_share "$editor_pid" "scale $scale, pointer moving" move_steadily
    cpu_share "$editor_pid" "scale $scale, pointer still" sleep "$seconds"
    kill "$editor_pid"
    wait "$editor_pid" 2>/dev/null || true
    editor_pid=
    rm -rf "$folder"
    xvfb_session_stop
    trap - EXIT
done
