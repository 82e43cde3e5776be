#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor: scripts/run.sh [FILE]
# The editor runs in the folder this command was started from, so programs
# are saved there and FILE is found from there; it finds its font beside
# its executable.
set -euo pipefail
here=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display is set: the editor runs a demonstration session on a virtual display."
  exec bash scripts/run-demo.sh build/default/bin/ladder
fi
cd "$here" && exec "$root/build/default/bin/ladder" "$@"
