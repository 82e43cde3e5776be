#!/bin/bash
# Runs window_wakeup_latency under a private Xvfb and prints its figures.
# Usage: wakeup_latency.sh [BIN_DIR]   (BIN_DIR defaults to build/default/bin)
set -euo pipefail
bin=${1:-build/default/bin}
here=$(dirname "$0")
source "$here/../../tests/platform/frontend_window/xvfb_session.sh"
xvfb_session_start 1280x1024
timeout 120 "$bin/window_wakeup_latency"
