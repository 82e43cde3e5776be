#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display is set: the editor runs a demonstration session on a virtual display."
  exec bash scripts/run-demo.sh build/default/bin/ladder
fi
cd build/default/bin && exec ./ladder
