#!/bin/bash
# A whole session in the real editor window under a private Xvfb, driven only
# with xdotool and read only through screenshots and the file it saves: the
# welcome key, a rung drawn from the palette, Save As under a typed name (the
# file checked byte for byte), New, Open (the rung seen again), the
# instruction table, the ladder check's message, and the close button ending
# the editor with status 0.
# Usage: editor_session_e2e.sh LADDER LADDER_CLI REFERENCE_PICTURE PICTURE_FOLDER
# The screenshots of the steps and the reference pictures are left in
# PICTURE_FOLDER for a person to look at.
set -euo pipefail
ladder=$1
ladder_cli=$2
reference_picture=$3
pictures=$4
source "$(dirname "$0")/../../support/xsession.sh"

rm -rf "$pictures"
mkdir -p "$pictures"
xsession_start
folder=$XVFB_DIR/programs
mkdir "$folder"

# keep NAME: the current screenshot, kept as PICTURE_FOLDER/NAME.png.
keep() { cp "$PICTURE" "$pictures/$1.png"; }

expect() {
    local what=$1
    shift
    "$@" || fail "$what: ${MISMATCH:-}"
    echo "ok: $what"
}

# reference NAME < COMMANDS: a reference picture drawn from COMMANDS.
reference() {
    REFERENCE=$pictures/$1-reference.png
    "$reference_picture" "$REFERENCE"
}

# matches LEFT TOP RIGHT BOTTOM: the area of PICTURE is pixel for pixel that of REFERENCE.
matches() {
    local differing
    differing=$(differing_pixels "$PICTURE" "$REFERENCE" "$@")
    [[ $differing == 0 ]] || { MISMATCH="$differing pixels of ($1,$2)-($3,$4) differ from $REFERENCE"; return 1; }
}

# caption_is TEXT: the message box's caption strip holds TEXT and nothing else.
caption_is() {
    reference "caption-$1" <<EOF
bar 201 150 449 165 1
text 204 154 14 $1
EOF
    matches 201 150 449 165
}

# cell_name_is COLUMN ROW NAME: the cell's name in black on white where a cell
# writes it; its last pixel column is left out, for a contact's bar runs there.
cell_name_is() {
    local x=$((32 + 60 * $1)) y=$((102 + 35 * $2))
    local right=$((x + 8 * ${#3} - 2))
    reference "name-$3" <<EOF
bar $x $y $right $((y + 7)) 15
text $x $y 0 $3
EOF
    matches "$x" "$y" "$right" $((y + 7))
}

# The rung as the cells show it: bars and wires in black on white, the
# parallel contact's side line over the grid line, the coil's two arcs.
rung_shown() {
    pixels 47 107 "$black" 47 127 "$black" 53 117 "$black" 50 117 "$white" 30 118 "$black" && # X0
        pixels 107 110 "$black" 113 124 "$black" 110 117 "$white" &&                      # X1
        pixels 170 117 "$black" 170 118 "$black" 170 116 "$white" 170 119 "$white" 530 117 "$black" && # wires
        pixels 563 117 "$black" 617 118 "$black" 590 117 "$white" &&                      # Y0's stubs
        area_has 564 108 568 112 "$black" && area_has 612 108 616 112 "$black" &&          # and arcs
        pixels 80 125 "$black" 80 145 "$black" 47 142 "$black" 53 162 "$black" 50 152 "$white" && # X2
        pixels 230 222 "$white" 200 222 "$lightgrey" &&                                    # the rest
        cell_name_is 0 0 X0 && cell_name_is 1 0 X1 && cell_name_is 9 0 Y0 && cell_name_is 0 1 X2
}
# No trace of the rung: the cells are empty and the grid line shows again.
rung_gone() {
    pixels 47 117 "$white" 110 117 "$white" 170 117 "$white" 565 117 "$white" 47 152 "$white" \
        80 125 "$lightgrey" && not area_has 32 102 47 109 "$black"
}

# The file the rung gives: ten rows of 420 bytes, each of ten 42-byte cells:
# id little-endian, then name, parameter and spare text in 10, 10 and 20 bytes, every
# byte after a text's end zero.
declare -A saved_cells=([0,0]="1 X0" [0,1]="1 X1" [0,9]="9 Y0" [1,0]="2 X2")
for column in 2 3 4 5 6 7 8; do saved_cells[0,$column]=11; done
text_field() {
    printf '%s' "$1"
    head -c $(($2 - ${#1})) /dev/zero
}
cell_record() {
    local id=$1 name=${2:-}
    printf "$(printf '\\x%02x\\x%02x' $((id & 255)) $((id >> 8)))"
    text_field "$name" 10
    text_field "" 10
    text_field "" 20
}
expected_file() {
    local row column
    for ((row = 0; row < 10; row++)); do
        for ((column = 0; column < 10; column++)); do
            # shellcheck disable=SC2086
            cell_record ${saved_cells[$row,$column]:-0}
        done
    done
}

# The instruction table over the work area: four columns of 25 numbered
# lines, the rung's four instructions first and NOP after them.
instructions=("LD  X0" "OR  X2" "AND  X1" "OUT Y0")
table_reference() {
    local j i k line
    echo "bar 10 100 629 450 15"
    for ((j = 0; j < 4; j++)); do
        echo "line $((15 + 150 * j)) 105 $((15 + 150 * j)) 450 0"
        for ((i = 0; i < 25; i++)); do
            k=$((25 * j + i))
            line=${instructions[k]:-NOP}
            ((k < 10)) && line=" $k  $line" || line="$k  $line"
            echo "text $((20 + 150 * j)) $((110 + 12 * i)) 0 $line"
        done
    done
}

# ---------------------------------------------------------------- the session
editor_start "$ladder" "$folder"
echo "ok: the editor's window, picture at scale $SCALE"

pass_welcome
echo "ok: welcome screen passed with a key"

draw_rung
look && keep 01-rung
expect "the rung drawn" rung_shown

save_as ladder7
keep 02-saved
expect "Save As shows SAVE OK" caption_is "SAVE OK"
close_message_box
[[ -f $folder/LADDER7.lad ]] || fail "no file LADDER7.lad (the typed name, upper-cased, with .lad) in $folder: $(ls "$folder")"
expected_file >"$XVFB_DIR/expected"
if ! cmp "$XVFB_DIR/expected" "$folder/LADDER7.lad"; then
    "$ladder_cli" diff "$XVFB_DIR/expected" "$folder/LADDER7.lad" >&2 || true
    fail "the saved file differs from the rung's file image"
fi
echo "ok: the saved file LADDER7.lad is byte for byte the rung's 4200-byte image"

new_program
wait_for 10 seen rung_gone || fail "New left the rung on screen: ${MISMATCH:-}"
keep 03-new
echo "ok: New empties the work area"

open_program ladder7
wait_for 10 seen rung_shown || { keep 04-opened; fail "Open did not bring the rung back: ${MISMATCH:-}"; }
keep 04-opened
echo "ok: Open shows the rung again"

show_instruction_list
keep 05-instruction-table
reference instruction-table < <(table_reference)
expect "the instruction table" matches 10 100 629 450
end_instruction_list

check_ladder
keep 06-check
expect "the ladder check says RIGHT" caption_is RIGHT
close_message_box
wait_for 10 seen no_window_open || fail "the check's message box did not close"
echo "ok: the message box closed with OK"

close_editor
((EDITOR_STATUS == 0)) || fail "the close button ended the editor with status $EDITOR_STATUS"
echo "ok: the close button ends the editor with status 0"
