#!/usr/bin/env bash
# Peak resident size of `ladder-cli check` on a 32,768-row program and on a
# 10-row one, and what the large list costs per byte of its file.
# Usage: bench/il/memory.sh [BUILD_DIR]   (default build/default; needs
# ladder-cli and make_rung_program built there, and GNU time in /usr/bin/time)
set -euo pipefail
bin=${1:-build/default}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak_kib() {  # peak resident KiB of `ladder-cli check FILE`
    /usr/bin/time -v "$bin/ladder-cli" check "$1" 2>"$work/time" >/dev/null
    awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time"
}

"$bin/make_rung_program" 32768 "$work/large.lad"
"$bin/make_rung_program" 10 "$work/small.lad"
size=$(stat -c %s "$work/large.lad")
large=$(peak_kib "$work/large.lad")
small=$(peak_kib "$work/small.lad")
echo "file of 32768 rows:     $size bytes"
echo "peak RSS, 32768 rows:   $large KiB"
echo "peak RSS, 10 rows:      $small KiB"
awk -v l="$large" -v s="$small" -v f="$size" \
    'BEGIN { printf "(peak - baseline) / file size: %.3f\n", (l - s) * 1024 / f }'
