#!/bin/bash
# Every kind of control answers one ordinary click at once, and once: in the
# real editor window under a private Xvfb, driven with xdotool and read
# through screenshots. At least twenty single clicks on each: the edit
# toolbar's "向下" (each moves the view down exactly one row of a program
# whose row r holds one contact in column r % 9), work-area cells, the
# palette's contact button, the parameter dialog's field, Cancel and OK, a
# menu title and its item, and the message box's OK. Capital letters typed
# into the field are taken; the names are read back from the saved file.
# Usage: single_clicks_e2e.sh LADDER LADDER_CLI
set -euo pipefail
ladder=$1
ladder_cli=$2
source "$(dirname "$0")/../../support/xsession.sh"

ROUNDS=20
xsession_start
folder=$XVFB_DIR/programs
mkdir "$folder"

# The cell's inside holds some black: an element is drawn there.
cell_has_ink() { area_has $((22 + 60 * $1)) $((102 + 35 * $2)) $((78 + 60 * $1)) $((133 + 35 * $2)) "$black"; }
# View row 0 shows list row R: its one contact in column R % 9, nothing else.
view_starts_at_row() {
    local column
    for ((column = 0; column < 9; column++)); do
        if ((column == $1 % 9)); then
            cell_has_ink "$column" 0 || { MISMATCH="no element in column $column"; return 1; }
        else
            not cell_has_ink "$column" 0 || { MISMATCH="an element in column $column"; return 1; }
        fi
    done
}

# A program of 40 rows, row r holding a contact named X<r> in column r % 9.
cell_bytes() { # ID NAME: one 42-byte cell
    printf "\\x$(printf %02x "$1")\\x00"
    printf '%s' "$2"
    head -c $((40 - ${#2})) /dev/zero
}
for ((row = 0; row < 40; row++)); do
    for ((column = 0; column < 10; column++)); do
        if ((column == row % 9)); then cell_bytes 1 "X$row"; else head -c 42 /dev/zero; fi
    done
done >"$folder/rows.lad"

(cd "$folder" && exec "$(realpath "$ladder")" rows.lad) 2>"$XVFB_DIR/ladder.err" &
EDITOR_PID=$!
EDITOR_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --class '^ladder$' | head -1)
[[ -n $EDITOR_WINDOW ]] || fail "no window of class ladder"
pass_welcome
wait_for "$REACTION" seen view_starts_at_row 0 || fail "rows.lad is not in view: ${MISMATCH:-}"

for ((k = 1; k <= ROUNDS; k++)); do
    click_for 620 78 view_starts_at_row "$k"
done
echo "ok: $ROUNDS clicks on 向下, each one row down"

choose "$FILE_MENU" "$NEW_ITEM" not pull_down_open "$FILE_MENU"
park
wait_for "$REACTION" seen not cell_has_ink 0 0 || fail "新建 left the program"

# Round i places X<i> (typed with Shift) in cell (i % 9, i / 9): once
# cancelled, then confirmed.
for ((i = 0; i < ROUNDS; i++)); do
    column=$((i % 9)) row=$((i / 9))
    for button in cancel ok; do
        click_for $((50 + 60 * column)) $((117 + 35 * row)) cell_selected "$column" "$row"
        click_for 21 55 parameter_dialog_open
        enter_line "X$i"
        if [[ $button == cancel ]]; then
            click_for 387 285 no_window_open
            seen not cell_has_ink "$column" "$row" || fail "Cancel placed an element"
        else
            click_for 325 285 no_window_open
            seen cell_has_ink "$column" "$row" || fail "OK placed no element"
        fi
    done
done
echo "ok: $ROUNDS rounds of cell, palette, field, Cancel, cell, palette, field, OK"

for ((i = 0; i < ROUNDS; i++)); do
    check_ladder
    close_message_box
done
echo "ok: $ROUNDS rounds of menu title, item and message box OK"

save_as clicks
close_message_box
close_editor
((EDITOR_STATUS == 0)) || fail "the close button ended the editor with status $EDITOR_STATUS"

dump=$("$ladder_cli" dump "$folder/CLICKS.lad")
for ((i = 0; i < ROUNDS; i++)); do
    grep -q ":X$i:" <<<"$dump" || fail "X$i is not in the saved program:"$'\n'"$dump"
done
echo "ok: the saved program holds X0..X$((ROUNDS - 1)), typed in capitals"
