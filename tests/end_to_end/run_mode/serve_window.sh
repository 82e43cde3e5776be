#!/bin/bash
# `ladder --serve` in the real editor window under a private Xvfb: the latch
# example opened, F5, and mbpoll, a Modbus client, writing X0 on a free port
# of 127.0.0.1: Y0 is read on by the client and drawn energized on the
# screen, the one run both watch; X1 stops the latch for both; paused with
# F6, the run is still answered.
# Usage: serve_window.sh LADDER LATCH_PROGRAM
set -euo pipefail
ladder=$1
program=$2
command -v mbpoll >/dev/null || { echo "mbpoll is not installed (Debian package mbpoll): skipped"; exit 77; }
source "$(dirname "$0")/../../support/xsession.sh"

xsession_start
folder=$XVFB_DIR/programs
mkdir "$folder"
cp "$program" "$folder/latch.lad"
key() { xdotool key --window "$EDITOR_WINDOW" "$1"; }
run_status_shown() { area_has 17 461 120 468 "$black"; }
coil_energized() { pixels 562 117 "$green"; }
coil_plain() { pixels 562 117 "$black"; }

editor_start "$ladder" "$folder" --serve 127.0.0.1:0 latch.lad
port=$(sed -n 's/^ladder: run mode served on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$XVFB_DIR/ladder.err")
[[ -n $port ]] || fail "the editor did not say where it serves"
poll() {
  local options=()
  while (($#)) && [[ $1 == -* ]]; do options+=("$1" "$2"); shift 2; done
  mbpoll -m tcp -p "$port" -a 1 -0 -1 -o 2 "${options[@]}" 127.0.0.1 "$@"
}
y0() { poll -t 1 -r 0 -c 1 | sed -n 's/^\[0\]:[[:space:]]*//p'; }
y0_is() { [[ $(y0) == "$1" ]]; }

wait_for 20 seen welcome_shown || fail "no welcome screen (${MISMATCH:-})"
key space
park
wait_for 10 seen coil_plain || fail "the latch is not shown (${MISMATCH:-})"
key F5
wait_for "$REACTION" seen run_status_shown || fail "F5 did not start run mode"

poll -t 0 -r 0 1 >/dev/null
wait_for "$REACTION" y0_is 1 || fail "Y0 read $(y0) after X0 was written"
echo "ok: X0 written by the client, Y0 read on"
wait_for "$REACTION" seen coil_energized || fail "Y0 is not drawn energized (${MISMATCH:-})"
echo "ok: the same run on the screen"

poll -t 0 -r 0 0 1 >/dev/null  # X0 off, X1 on: the latch drops
wait_for "$REACTION" y0_is 0 || fail "Y0 read $(y0) after X1 was written"
wait_for "$REACTION" seen coil_plain || fail "Y0 is still drawn energized (${MISMATCH:-})"
echo "ok: X1 stops the latch for both"

key F6
sleep 0.3
y0_is 0 || fail "paused, the run is not answered"
echo "ok: answered while paused"
key F5
park
click_at 625 14
editor_ended
((EDITOR_STATUS == 0)) || fail "the close button ended the editor with status $EDITOR_STATUS"
echo "ok: closed"
