#!/usr/bin/env bash
# The editor on a machine without a display: starts it on a virtual X display
# (Xvfb), walks through a short session with xdotool (a rung drawn, its
# instruction list, the ladder check, Save As) and writes a picture of the
# window after each step into run-demo/ at the repository's root, or FOLDER.
# Usage: scripts/run-demo.sh [LADDER [FOLDER]]   (default: build/default/bin/ladder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ladder=${1:-$root/build/default/bin/ladder}
out=${2:-$root/run-demo}
source "$root/tests/support/xsession.sh"
export SCREEN_PIXELS=${SCREEN_PIXELS:-$(dirname "$ladder")/screen_pixels}

[[ -x $ladder ]] || fail "no editor at $ladder: build it first (scripts/build.sh default)"
mkdir -p "$out"
rm -f "$out"/[0-9][0-9]-*.png "$out/DEMO.lad"
step=0

# picture NAME WHAT: the window as it is now, as the next numbered NAME.png.
picture() {
    local file
    step=$((step + 1))
    file=$(printf '%02d-%s.png' "$step" "$1")
    shoot "$out/$file"
    printf '  %-28s %s\n' "$file" "$2"
}

# The picture after each placement of the rung ("BUTTON COLUMN ROW TEXT").
placed() {
    local button column row text kind
    read -r button column row text <<<"$1"
    case $button in
    0) kind=contact ;;
    1) kind=parallel-contact ;;
    8) kind=coil ;;
    esac
    picture "$kind-$text" "${kind/-/ } ${text^^} placed in row $row"
}

echo "Starting the editor on a virtual display (Xvfb) and driving it with xdotool:"
xsession_start
editor_start "$ladder" "$out"
wait_for 20 seen welcome_shown || fail "no welcome screen"
picture welcome "welcome screen"
pass_welcome
picture editing-screen "editing screen after a key"

draw_rung placed

show_instruction_list
picture instruction-list "instruction list (视图 View, 指令表)"
end_instruction_list

check_ladder
picture ladder-check "the ladder check's message (视图 View, 梯形图)"
close_message_box

save_as demo
picture saved "saved as DEMO.lad (文件 File, 另存为 Save As)"
close_message_box

close_editor
((EDITOR_STATUS == 0)) || fail "the close button ended the editor with status $EDITOR_STATUS"
echo "Closed the editor with its close button (exit status 0)."
echo "The pictures and the program saved, DEMO.lad, are in $out/."
