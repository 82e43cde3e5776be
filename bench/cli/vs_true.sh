#!/usr/bin/env bash
# ladder-cli's commands on the examples against /bin/true, side by side: each
# command and /bin/true as whole processes, in turn RUNS times after one
# warm-up; prints the ratio pair by pair, min / median / max, and the
# command's own wall time. The commands that write a file write it into a
# folder on disk, as a user's call does (render also to standard output, which
# the timing throws away).
# Usage: bench/cli/vs_true.sh [BUILD_DIR [RUNS]]   (default build/default, 21)
set -euo pipefail
cli=$(cd "${1:-build/default}/bin" && pwd)/ladder-cli
runs=${2:-21}
source "$(dirname "$0")/../side_by_side.sh"
out=$(mktemp -d "$PWD/.vs_true.XXXXXX")
trap 'rm -rf "$out"' EXIT
cd "$(dirname "$0")/../../examples"

# The inputs of build and import, as dump and export write them.
"$cli" dump rung.lad >"$out/rung.txt"
"$cli" export rung.lad "$out/rung.xml" --to plcopen

calls=("check rung.lad" "il rung.lad" "dump rung.lad" "xref rung.lad"
       "sim latch.lad latch.script" "render rung.lad -" "render rung.lad $out/rung.png"
       "icon $out/icon.png" "export rung.lad $out/rung.st" "build $out/rung.txt $out/built.lad"
       "import $out/rung.xml $out/imported.lad")
echo "ms and ratios, min / median / max of $runs pairs"
for call in "${calls[@]}"; do
    read -ra words <<<"$call"
    "$cli" "${words[@]}" >/dev/null || { echo "ladder-cli $call failed" >&2; exit 1; }
    wall_ms /bin/true >/dev/null
    times=() ratios=()
    for ((i = 0; i < runs; i++)); do
        a=$(wall_ms "$cli" "${words[@]}")
        b=$(wall_ms /bin/true)
        times+=("$a") ratios+=("$(ratio "$a" "$b")")
    done
    echo "ladder-cli ${call//$out\//} / /bin/true: $(printf '%s\n' "${ratios[@]}" | spread)" \
         "($(printf '%s\n' "${times[@]}" | spread) ms)"
done
