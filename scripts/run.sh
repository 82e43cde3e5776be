#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "The editor opens a window and needs a desktop session (no DISPLAY is set)."
  echo "In a desktop session run:  build/default/bin/ladder"
  exit 0
fi
cd build/default/bin && exec ./ladder
