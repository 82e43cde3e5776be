#!/usr/bin/env bash
# Installs, as root on Debian, every package the build, the tests and the
# editor need; does nothing when all of them are already there.
# scripts/install-deps.sh web adds what the web preset and its browser test
# need, the closure compiler the web build runs over ladder.js and
# puppeteer-core for that test, each from its lock file (npm ci).
# scripts/install-deps.sh editor installs only what building the editor and
# ladder-cli needs (scripts/run.sh), and the virtual display of the
# demonstration when no display is set.
set -euo pipefail
cd "$(dirname "$0")/.."

editor_packages=(
  g++ cmake ninja-build                     # toolchain
  libcli11-dev                              # ladder-cli's argument parsing (header only)
  libsdl2-dev                               # the editor's window
  libpng-dev                                # pictures (PNG)
  zlib1g-dev                                # reading the gzipped 8x8 console font
  unifont console-setup-linux               # sources of the two bitmap fonts
  libmodbus-dev                             # ladder-cli serve and ladder --serve: Modbus TCP
)
virtual_display=(
  xvfb evilwm xdotool x11-utils             # real-window tests on a virtual display (xprop)
  libx11-dev                                # their screen reader (tools/screen_pixels)
)
packages=(
  "${editor_packages[@]}"
  "${virtual_display[@]}"
  git                                       # the format and tidy checks list the tree's files
  libgtest-dev libbenchmark-dev             # tests and benchmarks
  clang libclang-rt-dev                     # libFuzzer targets (the release's own clang runtime)
  clang-format clang-tidy                   # scripts/check-format.sh, scripts/check-tidy.sh
  libxfixes-dev libxtst-dev                 # the window tests' and benchmarks' X clients (with libx11-dev)
  time                                      # memory benchmark
  dpkg-dev lintian mmdebstrap mount         # the Debian package: made, checked, tried in a fresh root
  desktop-file-utils appstream shared-mime-info  # validators of its desktop entry, metadata, MIME type
  gtkwave                                   # loads the simulator's VCD files in the tests
  gcc flex bison autoconf automake libtool  # building matiec's iec2c (not packaged) and its C for the iec tests
  libxml2-utils                             # xmllint: the PLCopen XML exports against their schema
  python3-lxml                              # Beremiz's project loader, for the beremiz tests
  mbpoll python3-pymodbus                   # Modbus clients that test ladder-cli serve
  python3-serial-asyncio                    # pymodbus's client module imports it, though its package does not depend on it
)
if [[ ${1:-} == editor ]]; then
  packages=("${editor_packages[@]}")
  [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]] || packages+=("${virtual_display[@]}")
fi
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

if [[ ${1:-} == web && ! -d web/node_modules/google-closure-compiler ]]; then
  (cd web && npm ci --no-audit --no-fund)
fi
if [[ ${1:-} == web && ! -d tests/browser/node_modules/puppeteer-core ]]; then
  (cd tests/browser && npm ci --no-audit --no-fund)
fi
