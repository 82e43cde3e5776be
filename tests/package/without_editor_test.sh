#!/usr/bin/env bash
# A build without the editor (LADDER_WINDOW=OFF, and without tests) installs
# ladder-cli with its font, manual page and notices, and nothing of the
# editor: no program, manual page, desktop entry, icon, metadata or MIME
# type; its package does not depend on SDL2.
# Usage: without_editor_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
build=$work/build prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"
trap 'echo "FAIL: the build without the editor failed; the last lines of its logs:" >&2; tail -n 20 "$work"/*.log >&2' ERR
cmake -S "$source" -B "$build" -G Ninja -DLADDER_WINDOW=OFF -DBUILD_TESTING=OFF >"$work/configure.log"
cmake --build "$build" -j"$(nproc)" >"$work/build.log"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
trap - ERR

expected='bin/ladder-cli
share/doc/ladder/changelog.gz
share/doc/ladder/copyright
share/ladder/hzk16
share/man/man1/ladder-cli.1.gz'
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [[ $installed != "$expected" ]]; then
    diff -u <(echo "$expected") <(echo "$installed") >&2 || true
    echo "FAIL: the build without the editor installs other files than the lines above want" >&2
    exit 1
fi
echo "ok: installed exactly:"
sed 's/^/  /' <<<"$installed"

(cd "$build" && cpack -G DEB >"$work/cpack.log")
depends=$(dpkg-deb --field "$build"/package/ladder_*.deb Depends)
echo "ok: its package depends on: $depends"
if [[ $depends == *sdl* ]]; then
    echo "FAIL: the package without the editor depends on SDL2" >&2
    exit 1
fi
