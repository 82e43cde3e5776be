#!/bin/bash
# Unsaved changes in the real window: after an edit the close button, the
# desktop's close request, 新建 and 打开 (by keys and by mouse) ask
# 程序未保存，是否放弃修改？ and the editor stays until 确定; without an edit
# each acts at once. The window's title, read with xprop, names the file and
# carries a * while changes are unsaved.
# Usage: unsaved_changes_e2e.sh LADDER CLOSE_REQUEST
set -euo pipefail
ladder=$1
close_request=$2
source "$(dirname "$0")/../../support/xsession.sh"

xsession_start
folder=$XVFB_DIR/programs
mkdir "$folder"

# The question box: caption strip, the grey where a field would be, and the
# outlines of 确定 and 取消.
question_open() { pixels 440 158 "$blue" 420 186 "$lightgrey" 300 220 "$darkgrey" 362 220 "$darkgrey"; }

title() { xprop -id "$EDITOR_WINDOW" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
title_is() { [[ $(title) == "$1" ]] || { MISMATCH="the title is '$(title)', want '$1'"; return 1; }; }
expect_title() { wait_for "$REACTION" title_is "$1" || fail "$MISMATCH"; }

still_running() { kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor ended: $*"; }

# ask GESTURE...: runs the gesture, which must bring up the question.
ask() {
    "$@"
    wait_for "$REACTION" seen question_open || fail "no question after '$*' (${MISMATCH:-})"
}
answer_cancel() {
    click_at 387 220
    wait_for "$REACTION" seen no_window_open || fail "取消 left the question open"
    still_running "取消 must keep the program"
    expect_title "*ladder"
}
key() { xdotool key --window "$EDITOR_WINDOW" "$@"; }
desktop_close() { "$close_request" "$EDITOR_WINDOW"; }
close_button() { click_at 625 14; }
edited_session() {
    editor_start "$ladder" "$folder"
    pass_welcome
    expect_title "ladder"
    place_element 0 0 0 x0
    park
    expect_title "*ladder"
}

# --- nothing changed: the close button ends the editor at once
editor_start "$ladder" "$folder"
pass_welcome
expect_title "ladder"
close_button
editor_ended
((EDITOR_STATUS == 0)) || fail "status $EDITOR_STATUS"
echo "ok: without an edit the close button ends the editor at once"

# --- the close button and the desktop's close: 取消 keeps, 确定 and Enter end
edited_session
ask close_button
answer_cancel
ask desktop_close
key Escape
wait_for "$REACTION" seen no_window_open || fail "Escape left the question open"
still_running "Escape must keep the program"
ask desktop_close
click_at 325 220
editor_ended
((EDITOR_STATUS == 0)) || fail "确定 ended the editor with status $EDITOR_STATUS"
echo "ok: the close button and the desktop's close ask; 取消 and Escape keep the program, 确定 ends"

# --- 新建 and 打开 by keys and by mouse
edited_session
ask key ctrl+n
answer_cancel
ask choose "$FILE_MENU" "$NEW_ITEM" question_open
answer_cancel
ask key ctrl+o
answer_cancel
ask choose "$FILE_MENU" "$OPEN_ITEM" question_open
answer_cancel
ask key ctrl+n
key Return
wait_for "$REACTION" seen no_window_open || fail "Enter left the question open"
park
expect_title "ladder"
echo "ok: 新建 and 打开 ask by keys and by mouse; Enter lets 新建 go on"

# --- a saved program: its name in the title, a * after the next edit
save_as latch
close_message_box
expect_title "LATCH.lad — ladder"
place_element 0 1 0 x1
park
expect_title "*LATCH.lad — ladder"
ask close_button
click_at 325 220
editor_ended
echo "ok: the title names the saved file and marks the unsaved edit"
