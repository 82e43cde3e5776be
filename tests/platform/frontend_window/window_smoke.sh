#!/bin/bash
# Smoke test of the window front end: a probe program in a real window under
# Xvfb, driven with xdotool. Proves the picture is scaled by the largest whole
# factor, the pointer is mapped back into 640x480 in a plain, a resized
# (letterboxed) and a full-screen window, the picture is presented, the
# system pointer is hidden over the window, keys
# arrive as PC bytes with F11 kept by the window, and closing the window ends
# the program with status 0; without a display no window opens at all.
# Usage: window_smoke.sh WINDOW_PROBE CLOSE_REQUEST CURSOR_OPACITY
set -euo pipefail
probe=$1
close_request=$2
cursor_opacity=$3
here=$(dirname "$0")
source "$here/xvfb_session.sh"

fail() {
    echo "FAIL: $*" >&2
    echo "--- probe output:" >&2
    cat "$XVFB_DIR/probe.out" >&2 || true
    cat "$XVFB_DIR/probe.err" >&2 || true
    exit 1
}

# No display: the front end reports that it cannot open a window (the probe
# then says so in one line and ends with status 2) instead of drawing into nothing.
no_display_err=$(mktemp)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$probe" >/dev/null 2>"$no_display_err" || status=$?
stderr_text=$(cat "$no_display_err")
rm -f "$no_display_err"
((status == 2)) || { echo "FAIL: without a display the probe ended with status $status" >&2; exit 1; }
[[ $stderr_text == "window_probe: no display to open a window on" ]] ||
    { echo "FAIL: without a display stderr was: $stderr_text" >&2; exit 1; }
echo "ok: no display, no window"

XVFB_CLEANUP='[[ -n ${probe_pid:-} ]] && kill $probe_pid 2>/dev/null'
xvfb_session_start 1280x1024
read -r display_w display_h < <(xdotool getdisplaygeometry)

"$probe" >"$XVFB_DIR/probe.out" 2>"$XVFB_DIR/probe.err" &
probe_pid=$!
wait_for 20 grep -q '^ready$' "$XVFB_DIR/probe.out" || fail "the probe did not start"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^QV/TAL-C$' | head -1)
[[ -n $window ]] || fail "no window titled QV/TAL-C"

# X Y WIDTH HEIGHT of the window's inside, in screen pixels.
geometry() {
    unset X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
geometry_is() {
    geometry
    [[ "$WIDTH $HEIGHT" == "$1 $2" ]]
}
# The picture inside the window: the largest whole scale that fits, centred.
picture() {
    geometry
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    ((scale >= 1)) || fail "window ${WIDTH}x$HEIGHT is smaller than the picture"
    left=$((X + (WIDTH - 640 * scale) / 2))
    top=$((Y + (HEIGHT - 480 * scale) / 2))
}
hex_at() { "$SCREEN_PIXELS" at "$XVFB_DIR/shot.png" "$1" "$2"; }
shot_shows() {
    "$SCREEN_PIXELS" shoot "$XVFB_DIR/shot.png"
    [[ $(hex_at "$1" "$2") == "$3" ]]
}

yellow=FFFF55
blue=0000AA
black=000000

inside() { (($1 >= 1 && $1 <= 638 && $2 >= 1 && $2 <= 478)); }

# Presses the left button over surface pixel (x, y) and checks that the probe
# saw the press there and that the pixel it paints reaches the screen, with
# its neighbours untouched.
press_at() {
    local x=$1 y=$2
    picture
    local sx=$((left + x * scale + scale / 2)) sy=$((top + y * scale + scale / 2))
    xdotool mousemove "$sx" "$sy" click 1
    wait_for 5 grep -q "^press $x $y\$" "$XVFB_DIR/probe.out" || fail "no press at $x,$y (screen $sx,$sy)"
    wait_for 5 shot_shows "$sx" "$sy" "$yellow" || fail "pixel $x,$y not shown yellow at screen $sx,$sy"
    # Neighbours inside the white frame must still be blue.
    local d
    for d in -1 1; do
        if inside $((x + d)) "$y"; then
            [[ $(hex_at $((sx + d * scale)) "$sy") == "$blue" ]] || fail "neighbour of $x,$y in x not blue"
        fi
        if inside "$x" $((y + d)); then
            [[ $(hex_at "$sx" $((sy + d * scale))) == "$blue" ]] || fail "neighbour of $x,$y in y not blue"
        fi
    done
    echo "ok: press at $x,$y in a ${WIDTH}x$HEIGHT window, scale $scale"
}

# The window opens at the largest whole factor that fits the desktop.
want_scale=$((display_w / 640 < display_h / 480 ? display_w / 640 : display_h / 480))
geometry_is $((640 * want_scale)) $((480 * want_scale)) || fail "window is ${WIDTH}x$HEIGHT, want scale $want_scale"
# The window shows only with its first picture: the presses wait for it.
picture
wait_for 10 shot_shows $((left + 320 * scale)) $((top + 240 * scale)) "$blue" ||
    fail "the probe's first picture is not shown"
press_at 100 80
press_at 639 479

# The system pointer is hidden over the window only: the program draws its own.
pointer_hidden() { (($("$cursor_opacity") == 0)); }
pointer_shown() { (($("$cursor_opacity") > 0)); }
picture
xdotool mousemove $((left + 320 * scale)) $((top + 240 * scale))
wait_for 5 pointer_hidden || fail "the system pointer shows over the window"
xdotool mousemove $((display_w - 1)) $((display_h - 1))
geometry
((Y + HEIGHT < display_h - 1)) || fail "no desktop left below the window to test the pointer on"
wait_for 5 pointer_shown || fail "the system pointer is hidden outside the window too"
echo "ok: system pointer hidden over the window only"

# Resized: whole scale 1, centred with black bars.
xdotool windowsize "$window" 700 600
wait_for 5 geometry_is 700 600 || fail "window not resized: ${WIDTH}x$HEIGHT"
press_at 300 200
picture
wait_for 5 shot_shows $((left - 10)) $((top - 10)) "$black" || fail "no black bar around the resized picture"
echo "ok: letterboxed"

# F11: full screen and back; the key never reaches the program.
xdotool key --window "$window" F11
wait_for 5 geometry_is "$display_w" "$display_h" || fail "F11 did not make the window full screen"
press_at 500 400
xdotool key --window "$window" F11
wait_for 5 geometry_is 700 600 || fail "second F11 did not restore the window: ${WIDTH}x$HEIGHT"
echo "ok: F11 toggles full screen"

# Keys as PC bytes: printable as typed, control bytes, two-byte special keys, Alt+letter.
xdotool key --window "$window" a shift+a Return BackSpace Escape Tab Up F1 F12 alt+b 9
want_keys="97 65 13 8 27 9 224 72 0 59 0 134 0 48 57"
keys() { grep '^key ' "$XVFB_DIR/probe.out" | cut -d' ' -f2 | paste -sd' '; }
wait_for 5 grep -q '^key 57$' "$XVFB_DIR/probe.out" || fail "keys did not arrive: $(keys)"
[[ $(keys) == "$want_keys" ]] || fail "keys gave '$(keys)', want '$want_keys' (and nothing of F11)"
echo "ok: keys"

# Closing the window acts as the close button: the program ends with status 0.
"$close_request" "$window"
deadline=$((SECONDS + 10))
while kill -0 "$probe_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
kill -0 "$probe_pid" 2>/dev/null && fail "the probe did not end when its window was closed"
status=0
wait "$probe_pid" || status=$?
probe_pid=
((status == 0)) || fail "closing the window ended the probe with status $status"
echo "ok: closing the window ends the program with status 0"
