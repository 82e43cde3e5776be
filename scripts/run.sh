#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor: scripts/run.sh [FILE]
# Only what the editor and ladder-cli need is installed and built (in
# build/run, without tests or benchmarks); scripts/test.sh does the rest.
# The editor runs in the folder this command was started from, so programs
# are saved there and FILE is found from there; it finds its font beside
# its executable.
set -euo pipefail
here=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh editor
cmake --preset default -B build/run -DBUILD_TESTING=OFF >/dev/null
cmake --build build/run --target ladder ladder-cli -j"$(nproc)"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display is set: the editor runs a demonstration session on a virtual display."
  cmake --build build/run --target screen_pixels -j"$(nproc)"
  exec bash scripts/run-demo.sh build/run/bin/ladder
fi
cd "$here" && exec "$root/build/run/bin/ladder" "$@"
