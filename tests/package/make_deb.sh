#!/usr/bin/env bash
# Builds the Debian package the way a distribution builds it: a build of its
# own without tests (BUILD_TESTING=OFF), with Debian's build flags (hardening
# included), for /usr, packed by cpack. On the way it checks that such a build
# looks for neither GoogleTest nor Google Benchmark.
# Usage: make_deb.sh SOURCE_DIR WORK_DIR      (writes WORK_DIR/ladder.deb)
set -euo pipefail
source=$1 work=$2
build=$work/build
rm -rf "$work"
mkdir -p "$work"
trap 'echo "FAIL: the package was not made; the last lines of its logs:" >&2; tail -n 20 "$work"/*.log >&2' ERR

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no CPPFLAGS: the preprocessor's flags go with the compilers'.
with_cppflags() { echo "$(dpkg-buildflags --get "$1") $(dpkg-buildflags --get CPPFLAGS)"; }
CFLAGS=$(with_cppflags CFLAGS) CXXFLAGS=$(with_cppflags CXXFLAGS) LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF >"$work/configure.log"
if grep -E '^(GTest_DIR|GTEST_[A-Z_]+|benchmark_DIR):' "$build/CMakeCache.txt" >&2; then
    echo "FAIL: the build without tests looked for GoogleTest or Google Benchmark" >&2
    exit 1
fi
cmake --build "$build" -j"$(nproc)" >"$work/build.log"
(cd "$build" && cpack -G DEB >"$work/cpack.log")
mv "$build"/package/ladder_*.deb "$work/ladder.deb"
dpkg-deb --field "$work/ladder.deb" Package Version Architecture Depends
