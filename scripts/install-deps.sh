#!/usr/bin/env bash
# Installs, as root on Debian, every package the build, the tests and the
# editor need; does nothing when all of them are already there.
# scripts/install-deps.sh web adds what the web preset and its browser test
# need, and puppeteer-core for that test from its lock file (npm ci).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build                     # toolchain
  git                                       # the format and tidy checks list the tree's files
  libgtest-dev libbenchmark-dev             # tests and benchmarks
  libcli11-dev                              # ladder-cli's argument parsing (header only)
  clang libclang-rt-dev                     # libFuzzer targets (the release's own clang runtime)
  clang-format clang-tidy                   # scripts/check-format.sh, scripts/check-tidy.sh
  libsdl2-dev                               # the editor's window
  libpng-dev                                # pictures (PNG)
  zlib1g-dev                                # reading the gzipped 8x8 console font
  unifont console-setup-linux               # sources of the two bitmap fonts
  xvfb evilwm xdotool x11-utils             # real-window tests on a virtual display (xprop)
  libx11-dev libxfixes-dev libxtst-dev      # the window tests' and benchmarks' X clients
  time                                      # memory benchmark
  dpkg-dev lintian mmdebstrap mount         # the Debian package: made, checked, tried in a fresh root
  desktop-file-utils appstream shared-mime-info  # validators of its desktop entry, metadata, MIME type
  gtkwave                                   # loads the simulator's VCD files in the tests
)
if [[ ${1:-} == web ]]; then
  packages+=(emscripten chromium)           # the web build and the browser that tests it
  # npm drives the browser test; a Node.js of another origin brings its own npm.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ${1:-} == web && ! -d tests/browser/node_modules/puppeteer-core ]]; then
  (cd tests/browser && npm ci --no-audit --no-fund)
fi
