#!/bin/bash
# The latch rung drawn in the real editor window twice: once with the mouse
# (palette, dialog fields, 另存为), and by keys alone, first with the pointer
# resting over the work area, then over the menu bar: Home a x0 Enter b x1
# Enter o y0 Enter Shift+a y0 Enter, Ctrl+Shift+S and the name. Each file
# must equal the mouse's byte for byte, and after 刷新 each screen must be
# the mouse's pixel for pixel.
# Usage: latch_by_keys_e2e.sh LADDER PICTURE_FOLDER
set -euo pipefail
ladder=$1
pictures=$2
source "$(dirname "$0")/../../support/xsession.sh"

rm -rf "$pictures"
mkdir -p "$pictures"
xsession_start
TOOLS_MENU=2 REFRESH_ITEM=0

# refreshed_picture NAME: 刷新, the pointer parked, the screen kept as NAME.png.
refreshed_picture() {
    choose "$TOOLS_MENU" "$REFRESH_ITEM" not pull_down_open "$TOOLS_MENU"
    park
    sleep 0.5
    shoot "$pictures/$1.png"
}

# session FOLDER: a fresh editor working in FOLDER, past its welcome panel.
session() {
    mkdir -p "$1"
    editor_start "$ladder" "$1"
    pass_welcome
}

# --- by mouse
session "$XVFB_DIR/mouse"
for placement in "0 0 0 x0" "2 1 0 x1" "8 2 0 y0" "1 0 1 y0"; do
    # shellcheck disable=SC2086
    place_element $placement
done
park
save_as latch
close_message_box
[[ -s $XVFB_DIR/mouse/LATCH.lad ]] || fail "the mouse path wrote no file"
refreshed_picture mouse
close_editor
echo "ok: the latch drawn and saved with the mouse"

# --- by keys, the pointer resting at REST_X REST_Y
by_keys() {
    local where=$1 folder=$XVFB_DIR/$1
    session "$folder"
    point_at "$2" "$3"
    xdotool key --window "$EDITOR_WINDOW" --delay 80 \
        Home a x 0 Return b x 1 Return o y 0 Return shift+a y 0 Return \
        ctrl+shift+s l a t c h Return
    wait_for 10 test -s "$folder/LATCH.lad" || fail "keys over the $where: no file written"
    wait_for "$REACTION" seen message_box_open || fail "keys over the $where: no message box (${MISMATCH:-})"
    xdotool key --window "$EDITOR_WINDOW" Return
    wait_for "$REACTION" seen no_window_open || fail "keys over the $where: Enter left the box open"
    cmp "$XVFB_DIR/mouse/LATCH.lad" "$folder/LATCH.lad" ||
        fail "keys over the $where: the file differs from the mouse's"
    echo "ok: keys over the $where wrote the mouse's file"

    refreshed_picture "$where"
    local differing
    differing=$(differing_pixels "$pictures/mouse.png" "$pictures/$where.png")
    [[ $differing == 0 ]] || fail "keys over the $where: $differing pixels differ from the mouse's screen after 刷新"
    echo "ok: keys over the $where end on the mouse's screen after 刷新"
    close_editor
}

by_keys work-area 350 300
by_keys menu-bar 400 35
