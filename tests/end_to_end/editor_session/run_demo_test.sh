#!/bin/bash
# The run command's demonstration for a machine without a display: it ends
# with status 0, and every picture it names is a 640x480 PNG in its folder,
# beside the 4200-byte program it saved.
# Usage: run_demo_test.sh RUN_DEMO LADDER FOLDER
set -euo pipefail
run_demo=$1
ladder=$2
folder=$3

log=$(bash "$run_demo" "$ladder" "$folder") || { echo "$log"; echo "FAIL: the demonstration failed" >&2; exit 1; }
echo "$log"
mapfile -t named < <(grep -oE '^  [0-9]{2}-[a-z0-9-]+\.png' <<<"$log" | tr -d ' ')
((${#named[@]} >= 9)) || { echo "FAIL: the demonstration named ${#named[@]} pictures, want 9" >&2; exit 1; }
for picture in "${named[@]}"; do
    size=$("$SCREEN_PIXELS" size "$folder/$picture") || { echo "FAIL: $picture is no picture" >&2; exit 1; }
    [[ $size == 640x480 ]] || { echo "FAIL: $picture is $size, want 640x480" >&2; exit 1; }
done
[[ $(stat -c %s "$folder/DEMO.lad") == 4200 ]] || { echo "FAIL: no 4200-byte program DEMO.lad in $folder" >&2; exit 1; }
echo "ok: ${#named[@]} pictures of 640x480 and the program DEMO.lad in $folder"
