#!/usr/bin/env bash
# Gives every fuzzer in DIR a short run over a copy of its committed corpus
# (fuzz/corpus/NAME for the executable fuzz_NAME). FUZZ_SECONDS sets the time.
# Two watchdogs report a run that stops answering as a hang: libFuzzer's own
# (-timeout, one input running FUZZ_HANG_SECONDS) and, around the whole run,
# `timeout` for a process that does not end a minute after its time.
set -euo pipefail
dir=$1
seconds=${FUZZ_SECONDS:-10}
hang_seconds=${FUZZ_HANG_SECONDS:-30}
root=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
ran=0
for fuzzer in "$dir"/fuzz_*; do
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  if [[ -d "$root/corpus/${name#fuzz_}" ]]; then cp -r "$root/corpus/${name#fuzz_}/." "$work/"; fi
  echo "--- $name for ${seconds}s"
  status=0
  timeout --kill-after=10 $((seconds + 60)) "$fuzzer" -max_total_time="$seconds" \
    -timeout="$hang_seconds" -print_final_stats=1 "$work" >"$work.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|==[0-9]+==|SUMMARY|ALARM|invariant broken)" "$work.log" || true
  hang=0
  if grep -q "SUMMARY: libFuzzer: timeout" "$work.log"; then hang=1; fi
  rm -rf "$work" "$work.log"
  if ((status == 124 || status == 137)); then echo "$name hangs: not ended $((seconds + 60))s after its start"; exit 1; fi
  if ((hang)); then echo "$name hangs: one input ran ${hang_seconds}s"; exit 1; fi
  if ((status != 0)); then echo "$name failed with status $status"; exit 1; fi
  ran=$((ran + 1))
done
echo "fuzz smoke: $ran fuzzers ran"
