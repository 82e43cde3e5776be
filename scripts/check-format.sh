#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it
# with the project's .clang-format, and shows how. scripts/format.sh rewrites
# them.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }
# Listed first, so that a failed listing fails the check instead of checking nothing.
files=$(git ls-files '*.cpp' '*.h')
[[ -n $files ]] || { echo "check-format: no C++ files listed" >&2; exit 2; }
differing=0
while IFS= read -r file; do
  if ! clang-format --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
    differing=$((differing + 1))
  fi
done <<<"$files"
if ((differing)); then
  echo "check-format: $differing files differ from .clang-format (bash scripts/format.sh rewrites them)" >&2
  exit 1
fi
echo "check-format: all $(wc -l <<<"$files") files match .clang-format"
