#!/bin/bash
# Smoke test of the editor in its window: under a private Xvfb the real
# `ladder` shows the welcome screen, a key passes it, a click picks a work-area
# cell that the screenshot then shows selected (blue inside, at its place on
# the grid), and the close button ends the program with status 0. A second
# run is closed from the desktop during the welcome screen: status 0 as well.
# Usage: editor_window_smoke.sh LADDER CLOSE_REQUEST
set -euo pipefail
ladder=$1
close_request=$2
source "$(dirname "$0")/../../platform/frontend_window/xvfb_session.sh"

fail() {
    echo "FAIL: $*" >&2
    cat "$XVFB_DIR/ladder.err" >&2 || true
    exit 1
}

XVFB_CLEANUP='[[ -n ${ladder_pid:-} ]] && kill $ladder_pid 2>/dev/null'
xvfb_session_start 1280x1024

white=FFFFFF
blue=0000AA
green=00AA00
lightgrey=AAAAAA

# Starts the editor from its own folder, as the run command does, and finds its window.
start_ladder() {
    (cd "$(dirname "$ladder")" && exec "./$(basename "$ladder")") 2>"$XVFB_DIR/ladder.err" &
    ladder_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --class '^ladder$' | head -1)
    [[ -n $window ]] || fail "no window of class ladder"
}

# The picture inside the window: the largest whole scale that fits, centred.
picture() {
    unset X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    ((scale >= 1)) || fail "window ${WIDTH}x$HEIGHT is smaller than the picture"
    left=$((X + (WIDTH - 640 * scale) / 2))
    top=$((Y + (HEIGHT - 480 * scale) / 2))
}
# Screen position of the middle of surface pixel (x, y).
sx() { echo $((left + $1 * scale + scale / 2)); }
sy() { echo $((top + $1 * scale + scale / 2)); }

shoot() { "$SCREEN_PIXELS" shoot "$XVFB_DIR/shot.png"; }
# Colour of surface pixel (x, y) in the last screenshot.
colour_at() { "$SCREEN_PIXELS" at "$XVFB_DIR/shot.png" "$(sx "$1")" "$(sy "$2")"; }
shows() {
    shoot
    [[ $(colour_at "$1" "$2") == "$3" ]]
}
expect_colour() {
    local got
    got=$(colour_at "$1" "$2")
    [[ $got == "$3" ]] || fail "surface pixel $1,$2 is $got, want $3 ($4)"
}

# The editor's loops advance only while the pointer moves: wiggle it by one
# surface pixel at (x, y) until the area's handler runs, then click there.
click_at() {
    local x=$1 y=$2 i
    for ((i = 0; i < 12; i++)); do
        xdotool mousemove "$(sx $((x + 1)))" "$(sy "$y")"
        xdotool mousemove "$(sx "$x")" "$(sy "$y")"
    done
    xdotool click 1
}

ended_with() {
    local deadline=$((SECONDS + 10)) status=0
    while kill -0 "$ladder_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
    kill -0 "$ladder_pid" 2>/dev/null && fail "the editor did not end ($1)"
    wait "$ladder_pid" || status=$?
    ladder_pid=
    ((status == 0)) || fail "the editor ended with status $status ($1)"
}

# --- run 1: welcome key, pick a cell, close button
start_ladder
picture
wait_for 20 shows 300 300 "$green" || fail "no welcome panel"
echo "ok: welcome screen at scale $scale"

xdotool key --window "$window" space
wait_for 10 shows 21 101 "$white" || fail "the key did not lead to the editing screen"
echo "ok: editing screen"

# Cell (3, 2) spans x 200..260, y 170..205 on the grid lines.
click_at 230 187
wait_for 10 shows 201 171 "$blue" || fail "cell (3, 2) not drawn selected"
expect_colour 259 171 "$blue" "inside the cell, top right"
expect_colour 201 204 "$blue" "inside the cell, bottom left"
expect_colour 200 171 "$lightgrey" "the grid line left of the cell"
expect_colour 199 171 "$white" "cell (2, 2)"
expect_colour 261 171 "$white" "cell (4, 2)"
expect_colour 201 169 "$white" "cell (3, 1)"
expect_colour 201 206 "$white" "cell (3, 3)"
echo "ok: the clicked cell is drawn selected at its place"

click_at 625 14
ended_with "close button"
echo "ok: the close button ends the editor with status 0"

# --- run 2: closed from the desktop while the welcome screen waits for its key
start_ladder
picture
wait_for 20 shows 300 300 "$green" || fail "no welcome panel (second run)"
"$close_request" "$window"
ended_with "window closed from the desktop"
echo "ok: closing the window ends the editor with status 0"
