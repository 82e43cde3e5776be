# Sourced by the window tests and benchmarks: starts a private Xvfb on a free
# display with a small window manager, exports DISPLAY, and stops both on exit.
# The caller may set XVFB_CLEANUP to a command of its own to run first, and
# XVFB_EXTRA to more options for the server (for example -extension GLX).

xvfb_session_stop() {
    if [[ -n ${XVFB_CLEANUP:-} ]]; then eval "$XVFB_CLEANUP" || true; fi
    [[ -n ${WM_PID:-} ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    [[ -n ${XVFB_DIR:-} ]] && rm -rf "$XVFB_DIR"
    return 0
}

# xvfb_server_start WIDTHxHEIGHT [DISPLAY]: one server, DISPLAY exported once
# it answers; false when it did not within 20 seconds. Without DISPLAY the
# server takes the first free display number and tells it (-displayfd).
xvfb_server_start() {
    local chosen=()
    [[ ${2:-0} != 0 ]] && chosen=(":$2")
    rm -f "$XVFB_DIR/display"
    Xvfb "${chosen[@]}" -displayfd 3 -screen 0 "$1x24" -nolisten tcp ${XVFB_EXTRA:-} 3>"$XVFB_DIR/display" 2>"$XVFB_DIR/xvfb.log" &
    XVFB_PID=$!
    local i
    for ((i = 0; i < 200; i++)); do
        [[ -s $XVFB_DIR/display ]] && break
        sleep 0.1
    done
    [[ -s $XVFB_DIR/display ]] || return 1
    export DISPLAY=:$(cat "$XVFB_DIR/display")
    for ((i = 0; i < 200; i++)); do
        xprop -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# xvfb_session_start WIDTHxHEIGHT
xvfb_session_start() {
    local tool
    for tool in Xvfb evilwm xdotool xprop; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; return 1; }
    done
    XVFB_DIR=$(mktemp -d)
    trap xvfb_session_stop EXIT
    # A server that dies or stops answering while it starts, or a window
    # manager that cannot reach it (both seen now and then when many sessions
    # start at once under a parallel sanitizer run), is replaced by a new one.
    local attempt
    for ((attempt = 1; attempt <= 3; attempt++)); do
        # Servers that start at once may take the same first free number: a
        # retry names a display of its own at random.
        xvfb_server_start "$1" $((attempt > 1 ? 100 + RANDOM % 800 : 0)) && xvfb_wm_start && return 0
        echo "the virtual display did not start (attempt $attempt):" >&2
        cat "$XVFB_DIR/xvfb.log" "$XVFB_DIR/wm.log" >&2 2>/dev/null || true
        if [[ -n ${WM_PID:-} ]]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
        kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
        WM_PID= XVFB_PID=
    done
    return 1
}

# xvfb_wm_start: the window manager on DISPLAY; false when it is not up
# within 10 seconds.
xvfb_wm_start() {
    # "fixed" is the font every X server has built in: the window manager's
    # default font comes with no package the project installs.
    evilwm -fn fixed >"$XVFB_DIR/wm.log" 2>&1 &
    WM_PID=$!
    local i
    for ((i = 0; i < 100; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every 20 ms until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.02
    done
}
