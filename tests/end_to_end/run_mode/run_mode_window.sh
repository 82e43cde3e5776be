#!/bin/bash
# Run mode in the real editor window under a private Xvfb, driven only with
# xdotool and read only through screenshots: the latch example opened, F5,
# one click on X0, Y0's coil seen energized, F6 pausing and F6 again running
# one scan, F5 back to the very screen of before; 视图 → 运行 and 停止 by mouse
# with a force and a refusal between them; and the close button.
# Usage: run_mode_window.sh LADDER LATCH_PROGRAM PICTURE_FOLDER
set -euo pipefail
ladder=$1
program=$2
pictures=$3
source "$(dirname "$0")/../../support/xsession.sh"

rm -rf "$pictures"
mkdir -p "$pictures"
xsession_start
folder=$XVFB_DIR/programs
mkdir "$folder"
cp "$program" "$folder/latch.lad"

keep() { cp "$PICTURE" "$pictures/$1.png"; }
expect() {
    local what=$1
    shift
    "$@" || fail "$what: ${MISMATCH:-}"
    echo "ok: $what"
}
key() { xdotool key --window "$EDITOR_WINDOW" "$1"; }

# The status bar holds run mode's black text; edit mode leaves it empty.
run_status_shown() { area_has 17 461 120 468 "$black"; }
# The left stub of Y0's coil (column 9, row 0) and X0's bars (column 0, row 0).
coil_energized() { pixels 562 117 "$green"; }
coil_plain() { pixels 562 117 "$black"; }
x0_closed() { pixels 47 112 "$green"; }
# The arrow where park puts the pointer: its left edge black, white inside.
parked() { pixels 600 26 "$black" 601 27 "$white"; }
# PICTURE is the picture kept as NAME.
same_as() {
    local differing
    differing=$(differing_pixels "$PICTURE" "$pictures/$1.png")
    [[ $differing == 0 ]] || { MISMATCH="$differing pixels differ from $1.png"; return 1; }
}
status_bar_differs_from() {
    local differing
    differing=$(differing_pixels "$PICTURE" "$pictures/$1.png" 9 457 630 469)
    [[ $differing != 0 ]] || { MISMATCH="the status bar is as in $1.png"; return 1; }
}

editor_start "$ladder" "$folder" latch.lad
wait_for 20 seen welcome_shown || fail "no welcome screen (${MISMATCH:-})"
key space
park
wait_for 10 seen coil_plain || fail "the latch is not shown (${MISMATCH:-})"
# The picture of before is taken once the arrow stands where park put it.
wait_for 10 seen parked || fail "the arrow did not reach its parking place (${MISMATCH:-})"
keep before

key F5
wait_for "$REACTION" seen run_status_shown || fail "F5 did not start run mode"
expect "running: Y0 not energized" coil_plain
keep running

click_for 50 117 coil_energized
expect "X0 closed" x0_closed
keep x0-on

key F6
park
sleep 0.5
look
keep paused
click_at 50 117  # X0 off; paused, no scan sees it
park
sleep 0.3
expect "paused: no scan" coil_energized
expect "paused: X0 still drawn closed" x0_closed
key F6
wait_for "$REACTION" seen status_bar_differs_from paused || fail "F6 ran no scan (${MISMATCH:-})"
expect "one scan: X0 open" not x0_closed
expect "one scan: Y0 holds itself" coil_energized
keep stepped

key F5
park
wait_for "$REACTION" seen same_as before || fail "F5 did not bring back the screen of before (${MISMATCH:-})"
keep after
echo "ok: the edit screen as before"

# 视图 → 运行 by mouse, a force on Y0's coil drawn at once, a refusal still
# readable after a second, and 视图 → 停止 by mouse.
magenta=AA00AA
refusal_shown() { area_has 350 461 430 468 "$black"; }
click_for 185 32 pull_down_open 4
click_for 205 95 run_status_shown
echo "ok: 视图 → 运行 runs the program"
click_for 590 117 pixels 562 117 "$magenta"
echo "ok: a click on Y0's coil forces it, drawn in magenta"
click_at 21 55 # a palette button: refused
sleep 1
look
expect "the refusal readable after one second" refusal_shown
keep refused
click_for 185 32 pull_down_open 4
click_for 205 95 not run_status_shown
echo "ok: 视图 → 停止 goes back to editing"
park
wait_for "$REACTION" seen same_as before || fail "停止 did not bring back the screen of before (${MISMATCH:-})"

click_at 625 14
editor_ended
((EDITOR_STATUS == 0)) || fail "the close button ended the editor with status $EDITOR_STATUS"
echo "ok: closed"
