#!/usr/bin/env bash
# Rewrites every C++ file of the tree in the style of .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --style=file -i
