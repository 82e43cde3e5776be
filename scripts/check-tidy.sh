#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every product source
# (the programs, their libraries and the build-time tools; their headers come
# along through HeaderFilterRegex) against the compile commands of a build,
# and fails on any finding: scripts/check-tidy.sh [BUILD_DIR], build/default
# when left out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
command -v clang-tidy >/dev/null || { echo "check-tidy: clang-tidy is not installed" >&2; exit 2; }
[[ -f $build/compile_commands.json ]] || {
  echo "check-tidy: no $build/compile_commands.json: configure that build first" >&2
  exit 2
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The browser front end builds only with Emscripten (the web preset).
git ls-files -z 'model/*.cpp' 'il/*.cpp' 'sim/*.cpp' 'platform/*.cpp' 'console/*.cpp' \
    'shell/*.cpp' 'cli/*.cpp' 'controller/*.cpp' 'tools/*.cpp' ':!platform/frontend_browser.cpp' |
  xargs -0 -n1 -P"${JOBS:-$(nproc)}" clang-tidy -p "$build" --quiet >"$log" 2>&1 || {
  cat "$log" >&2
  echo "check-tidy: clang-tidy failed" >&2
  exit 1
}
findings=$(grep -c ': \(warning\|error\):' "$log" || true)
if ((findings)); then
  grep -A3 ': \(warning\|error\):' "$log" >&2
  echo "check-tidy: findings: $findings" >&2
  exit 1
fi
echo "check-tidy: no findings"
