#!/bin/bash
# CPU time of an idle program on the window front end under Xvfb: the probe
# polls the mouse driver the way the editor does, first with the pointer
# still over its window, then with the left button held down. Prints the
# share of one core each used over the measured seconds, and how often its
# threads woke up.
# Usage: idle_cpu.sh [BIN_DIR] [SECONDS]   (BIN_DIR defaults to build/default/bin)
set -euo pipefail
bin=${1:-build/default/bin}
seconds=${2:-10}
here=$(dirname "$0")
source "$here/../../tests/platform/frontend_window/xvfb_session.sh"

XVFB_CLEANUP='[[ -n ${probe_pid:-} ]] && kill $probe_pid 2>/dev/null'
xvfb_session_start 1280x1024
"$bin/window_probe" >"$XVFB_DIR/probe.out" 2>&1 &
probe_pid=$!
wait_for 20 grep -q '^ready$' "$XVFB_DIR/probe.out" || { echo "the probe did not start" >&2; exit 1; }
window=$(timeout 20 xdotool search --sync --onlyvisible --class '^window_probe$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))

source "$here/cpu_share.sh"
measure() {
    sleep 1  # let the last event settle
    cpu_share "$probe_pid" "$1" sleep "$seconds"
}

measure "pointer still"
xdotool mousedown 1
# The probe is alive and saw the press: it reports every left press.
wait_for 5 grep -q '^press ' "$XVFB_DIR/probe.out" || { echo "the probe did not see the press" >&2; exit 1; }
measure "left button held down"
xdotool mouseup 1
measure "pointer still again"
echo "probe start-up and all: $(cpu_ticks "$probe_pid") ticks of $(getconf CLK_TCK) a second"
