#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test in both,
# runs the web build in a headless browser, checks the format and clang-tidy's
# findings, then gives each fuzzer a short smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
jobs=$(nproc)
for preset in default asan; do
  echo "=== $preset: build"
  bash scripts/build.sh "$preset"
  echo "=== $preset: tests"
  ctest --preset "$preset" -j"$jobs"
done
echo "=== web: build and browser test"
bash scripts/build.sh web
bash tests/browser/run.sh
echo "=== format"
bash scripts/check-format.sh
echo "=== clang-tidy"
bash scripts/check-tidy.sh build/default
echo "=== fuzz: build and smoke run"
bash scripts/build.sh fuzz
bash fuzz/smoke.sh build/fuzz/bin
