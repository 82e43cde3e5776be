#!/bin/bash
# CPU time of the editor in run mode, in its window under Xvfb: the 10-row
# latch example running (a scan every 10 ms, the status bar shown ten times a
# second), then paused with F6, then back in edit mode. Prints the share of
# one core each used over the measured seconds, and the wake-ups.
# Usage: run_mode_cpu.sh [BIN_DIR] [SECONDS]   (BIN_DIR defaults to build/default/bin)
set -euo pipefail
bin=$(realpath "${1:-build/default/bin}")
seconds=${2:-10}
here=$(dirname "$0")
source "$here/../../tests/support/xsession.sh"
export SCREEN_PIXELS=$bin/screen_pixels

xsession_start
cp "$here/../../examples/latch.lad" "$XVFB_DIR/latch.lad"
editor_start "$bin/ladder" "$XVFB_DIR" latch.lad
wait_for 20 seen welcome_shown || fail "no welcome screen"
xdotool key --window "$EDITOR_WINDOW" space
park

source "$here/cpu_share.sh"
measure() {
    sleep 1  # let the last event settle
    cpu_share "$EDITOR_PID" "$1" sleep "$seconds"
}

xdotool key --window "$EDITOR_WINDOW" F5
measure "running"
xdotool key --window "$EDITOR_WINDOW" F6
measure "paused"
xdotool key --window "$EDITOR_WINDOW" F5
measure "edit mode again"
click_at 625 14
editor_ended
