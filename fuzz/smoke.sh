#!/usr/bin/env bash
# Gives every fuzzer in DIR a short run over a copy of its committed corpus
# (fuzz/corpus/NAME for the executable fuzz_NAME). FUZZ_SECONDS sets the time.
set -euo pipefail
dir=$1
seconds=${FUZZ_SECONDS:-10}
root=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
ran=0
for fuzzer in "$dir"/fuzz_*; do
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  if [[ -d "$root/corpus/${name#fuzz_}" ]]; then cp -r "$root/corpus/${name#fuzz_}/." "$work/"; fi
  echo "--- $name for ${seconds}s"
  status=0
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$work" >"$work.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|==[0-9]+==|SUMMARY)" "$work.log" || true
  rm -rf "$work" "$work.log"
  if ((status != 0)); then echo "$name failed with status $status"; exit 1; fi
  ran=$((ran + 1))
done
echo "fuzz smoke: $ran fuzzers ran"
