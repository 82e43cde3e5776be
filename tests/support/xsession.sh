# Sourced by the real-window end-to-end test and by the demonstration run:
# the editor in its window on a private Xvfb, driven with xdotool the way a
# person drives it, and seen through screenshots of its window.
#
# Every click is made once, as a person makes it: the pointer moves onto the
# target, one press and release follow, and the gesture then looks at the
# screen for the click's effect; a click that had none fails the test.
#
# Coordinates are pixels of the editor's 640x480 picture; the window's place
# and scale on the screen come from its geometry. The screen is read through
# the program SCREEN_PIXELS names (tools/screen_pixels/screen_pixels.cpp),
# one process serving the whole session.

source "$(dirname "${BASH_SOURCE[0]}")/../platform/frontend_window/xvfb_session.sh"

# The palette colours the checks look for, as screenshots give them.
black=000000
blue=0000AA
green=00AA00
lightgrey=AAAAAA
darkgrey=555555
white=FFFFFF

WIGGLES=2       # pointer moves there and back before a press, as a hand does
REACTION=3      # seconds a click is given to show its effect

fail() {
    echo "FAIL: $*" >&2
    if [[ -s ${XVFB_DIR:-}/ladder.err ]]; then
        echo "--- the editor wrote:" >&2
        cat "$XVFB_DIR/ladder.err" >&2
    fi
    exit 1
}

not() { ! "$@"; }

# ------------------------------------------------------------ the editor

# xsession_start: a private X display large enough for the window at scale 2.
xsession_start() {
    [[ -x ${SCREEN_PIXELS:-} ]] || fail "SCREEN_PIXELS names no screen reader (built as screen_pixels): '${SCREEN_PIXELS:-}'"
    XVFB_CLEANUP='[[ -n ${EDITOR_PID:-} ]] && kill "$EDITOR_PID" 2>/dev/null'
    xvfb_session_start 1280x1024 || exit 1
    coproc SCREEN_READER { exec "$SCREEN_PIXELS" serve; }
}

# screen_ask COMMAND ARGS...: one command of the session's screen reader; its
# output in ANSWER, its status returned. Before the session (no display yet)
# a process of its own answers.
screen_ask() {
    if [[ -z ${SCREEN_READER_PID:-} ]]; then
        ANSWER=$("$SCREEN_PIXELS" "$@")
        return
    fi
    printf '%s\0' "$@" '' >&"${SCREEN_READER[1]}"
    ANSWER=
    local line
    while IFS= read -r line <&"${SCREEN_READER[0]}"; do
        [[ $line == "= "* ]] && return "${line#= }"
        ANSWER+=$line
    done
    fail "the screen reader ended"
}

# editor_start LADDER FOLDER [FILE]: starts the editor with FOLDER as its
# current folder, where it reads and writes program files (FILE opened at
# start), and finds its window.
editor_start() {
    local ladder folder=$2
    ladder=$(realpath "$1")
    (cd "$folder" && exec "$ladder" "${@:3}") 2>"$XVFB_DIR/ladder.err" &
    EDITOR_PID=$!
    EDITOR_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --class '^ladder$' | head -1)
    [[ -n $EDITOR_WINDOW ]] || fail "no window of class ladder"
    picture_geometry
}

# Where the picture lies on the screen: in the window at the largest whole
# scale that fits, centred. Asked afresh before each gesture, as each
# screenshot asks it, so a window that was moved or resized is still found.
picture_geometry() {
    screen_ask place "$EDITOR_WINDOW" || fail "the editor's window is gone or smaller than the picture"
    read -r PICTURE_LEFT PICTURE_TOP SCALE <<<"$ANSWER"
}

# editor_ended: waits for the editor to end; its exit status goes to EDITOR_STATUS.
editor_ended() {
    local deadline=$((SECONDS + 10))
    while kill -0 "$EDITOR_PID" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
    kill -0 "$EDITOR_PID" 2>/dev/null && fail "the editor did not end"
    EDITOR_STATUS=0
    wait "$EDITOR_PID" || EDITOR_STATUS=$?
    EDITOR_PID=
}

# ------------------------------------------------------------ seeing

# shoot FILE: the picture as the screen shows it, one PNG pixel a picture pixel.
shoot() { screen_ask shoot "$1" "$EDITOR_WINDOW"; }

# look: a fresh screenshot into PICTURE, which the checks below read.
look() {
    PICTURE=$XVFB_DIR/picture.png
    shoot "$PICTURE"
}
seen() {
    look
    "$@"
}

# pixels X Y COLOUR [X Y COLOUR ...]: true when each pixel of PICTURE has its
# colour; otherwise MISMATCH names the first that has not.
pixels() {
    local i
    local -a want=("$@") places=() got
    for ((i = 0; i < ${#want[@]}; i += 3)); do places+=("${want[i]}" "${want[i + 1]}"); done
    screen_ask at "$PICTURE" "${places[@]}" || fail "the screen reader could not read $PICTURE"
    read -ra got <<<"$ANSWER"
    for ((i = 0; i < ${#want[@]} / 3; i++)); do
        if [[ ${got[i]} != "${want[3 * i + 2]}" ]]; then
            MISMATCH="pixel ${want[3 * i]},${want[3 * i + 1]} is ${got[i]}, want ${want[3 * i + 2]}"
            return 1
        fi
    done
}

# area_has LEFT TOP RIGHT BOTTOM COLOUR: some pixel of the area in PICTURE has COLOUR.
area_has() { screen_ask has "$PICTURE" "$@"; }

# differing_pixels FILE_A FILE_B [LEFT TOP RIGHT BOTTOM]: how many pixels differ.
differing_pixels() { screen_ask differ "$@" && echo "$ANSWER"; }

# ------------------------------------------------------------ what the screen shows

welcome_shown() { pixels 300 300 "$green"; }
editing_screen_shown() { pixels 21 101 "$white" 80 120 "$lightgrey"; }
# Inside the cell, clear of the pointer that clicked its middle.
cell_selected() { pixels $((21 + 60 * $1)) $((101 + 35 * $2)) "$blue"; }
pull_down_open() { pixels $((75 + 40 * $1)) 47 "$white"; }
# The dialogs at (200, 150): caption strip, input field, OK button outline.
parameter_dialog_open() { pixels 440 158 "$blue" 420 186 "$white" 300 285 "$darkgrey"; }
name_dialog_open() { pixels 440 158 "$blue" 420 186 "$white" 300 220 "$darkgrey"; }
message_box_open() { pixels 440 158 "$blue" 420 186 "$lightgrey" 300 220 "$darkgrey"; }
no_window_open() { not pixels 440 158 "$blue"; }
field_has_text() { area_has 274 184 297 191 "$black"; }
instruction_table_shown() { pixels 15 300 "$black" 165 300 "$black" 315 300 "$black" 465 300 "$black"; }
work_area_grid_shown() { pixels 80 300 "$lightgrey" 165 300 "$white"; }

# ------------------------------------------------------------ doing

# point_moves X Y: the pointer onto picture pixel (X, Y), arriving with a
# small move as a hand does; the moves as xdotool commands in MOVES.
point_moves() {
    picture_geometry
    # The screen position of the middle of picture pixel (X, Y).
    local x=$((PICTURE_LEFT + $1 * SCALE + SCALE / 2)) y=$((PICTURE_TOP + $2 * SCALE + SCALE / 2))
    local at=(mousemove "$x" "$y") beside=(mousemove $((x + SCALE)) "$y")
    local i
    MOVES=()
    for ((i = 0; i < WIGGLES; i++)); do MOVES+=("${beside[@]}" sleep 0.01 "${at[@]}" sleep 0.01); done
}
point_at() {
    point_moves "$1" "$2"
    xdotool "${MOVES[@]}"
}

# click_at X Y: the pointer onto (X, Y), one press and release, in one go.
click_at() {
    point_moves "$1" "$2"
    xdotool "${MOVES[@]}" mousedown 1 sleep 0.02 mouseup 1
}

# click_for X Y CHECK...: one click at (X, Y); CHECK must then hold on a
# fresh screenshot within REACTION seconds.
click_for() {
    local x=$1 y=$2
    shift 2
    click_at "$x" "$y"
    wait_for "$REACTION" seen "$@" || fail "the click at $x,$y did not lead to: $* (${MISMATCH:-})"
}

# type_keys TEXT: letters, digits and blanks, one key each.
type_keys() {
    local keys=() i c
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        [[ $c == " " ]] && c=space
        keys+=("$c")
    done
    xdotool key --window "$EDITOR_WINDOW" --delay 20 "${keys[@]}"
}

# enter_line TEXT: one click into the open dialog's input field, then TEXT
# and Enter typed there.
enter_line() {
    click_at 300 186
    type_keys "$1"
    xdotool key --window "$EDITOR_WINDOW" Return
    wait_for "$REACTION" seen field_has_text || fail "the dialog's field never showed the text typed: $1"
}

# Parks the pointer in the gap right of the menu bar, clear of every area,
# so that the handler it leaves returns to the main loop.
park() { point_at 600 25; }

# ------------------------------------------------------------ the gestures of a session

pass_welcome() {
    wait_for 20 seen welcome_shown || fail "no welcome screen (${MISMATCH:-})"
    xdotool key --window "$EDITOR_WINDOW" space
    wait_for 10 seen editing_screen_shown || fail "the key did not lead to the editing screen (${MISMATCH:-})"
}

pick_cell() { click_for $((50 + 60 * $1)) $((117 + 35 * $2)) cell_selected "$1" "$2"; }

# place_element BUTTON COLUMN ROW TEXT: picks the cell, clicks palette button
# BUTTON (a contact or the coil) and gives the element TEXT in its dialog.
place_element() {
    pick_cell "$2" "$3"
    click_for $((21 + 35 * $1)) 55 parameter_dialog_open
    enter_line "$4"
    click_for 325 285 no_window_open
}

# choose MENU ITEM CHECK...: opens pull-down MENU (0 File .. 5 Help) and
# clicks item ITEM until CHECK holds. The pointer stays on the item.
choose() {
    local menu=$1 item=$2
    shift 2
    click_for $((25 + 40 * menu)) 32 pull_down_open "$menu"
    click_for $((45 + 40 * menu)) $((55 + 20 * item)) "$@"
}
FILE_MENU=0 VIEW_MENU=4
NEW_ITEM=0 OPEN_ITEM=1 SAVE_AS_ITEM=3 CHECK_ITEM=0 INSTRUCTION_LIST_ITEM=1

# ok_in_name_dialog CHECK...: clicks the name dialog's OK until CHECK holds.
ok_in_name_dialog() { click_for 325 220 "$@"; }

close_message_box() {
    click_for 325 220 not message_box_open
    park
}

# The rung of the session, as (palette button, column, row, text typed):
# contacts X0 and X1 in series driving the coil Y0, placed with the cell
# picked in column 4 and filling the row with wires up to column 8, and the
# parallel contact X2 in the row below.
RUNG=("0 0 0 x0" "0 1 0 x1" "8 4 0 y0" "1 0 1 x2")

# draw_rung [COMMAND...]: places the rung's elements, running COMMAND after each.
draw_rung() {
    local placement
    for placement in "${RUNG[@]}"; do
        # shellcheck disable=SC2086
        place_element $placement
        (($#)) && "$@" "$placement"
    done
    park
}

# save_as NAME: "另存为" under NAME; leaves the message box open.
save_as() {
    choose "$FILE_MENU" "$SAVE_AS_ITEM" name_dialog_open
    enter_line "$1"
    ok_in_name_dialog message_box_open
}

# new_program: "新建", then the pointer leaves the pull-down, which repaints the work area.
new_program() {
    choose "$FILE_MENU" "$NEW_ITEM" not pull_down_open "$FILE_MENU"
    park
}

# open_program NAME: "打开" the file NAME.
open_program() {
    choose "$FILE_MENU" "$OPEN_ITEM" name_dialog_open
    enter_line "$1"
    ok_in_name_dialog no_window_open
    park
}

# show_instruction_list: "指令表"; the table stays until a key is pressed.
show_instruction_list() { choose "$VIEW_MENU" "$INSTRUCTION_LIST_ITEM" instruction_table_shown; }
end_instruction_list() {
    xdotool key --window "$EDITOR_WINDOW" space
    park
    wait_for 10 seen work_area_grid_shown || fail "the work area did not come back after the table (${MISMATCH:-})"
}

# check_ladder: "梯形图"; leaves its message box open.
check_ladder() { choose "$VIEW_MENU" "$CHECK_ITEM" message_box_open; }

# close_editor: the close button of the title bar; the exit status goes to EDITOR_STATUS.
close_editor() {
    click_at 625 14
    editor_ended
}
