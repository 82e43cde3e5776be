#!/usr/bin/env bash
# ladder-cli serve with mbpoll as the client: the latch example (X0 starts
# Y0, normally closed X1 stops it) on a free port of 127.0.0.1. An X written
# as a coil drives Y after a scan, read as a discrete input and as a coil;
# a write to Y is refused with an exception; SIGINT stops the server.
set -euo pipefail
cli=$1
program=$2
command -v mbpoll >/dev/null || { echo "mbpoll is not installed (Debian package mbpoll): skipped"; exit 77; }

out=$(mktemp)
"$cli" serve "$program" --listen 127.0.0.1:0 >"$out" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 100); do
  grep -q '^serving' "$out" && break
  sleep 0.05
done
port=$(sed -n 's/^serving .* on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$out")
[[ -n $port ]] || { echo "the server did not say where it listens:"; cat "$out"; exit 1; }

# mbpoll with 0-based references, one poll: options (flag and value), then
# the values to write, if any; values() prints those it read, one a line.
poll() {
  local options=()
  while (($#)) && [[ $1 == -* ]]; do options+=("$1" "$2"); shift 2; done
  mbpoll -m tcp -p "$port" -a 1 -0 -1 "${options[@]}" 127.0.0.1 "$@"
}
values() { poll "$@" | sed -n 's/^\[[0-9]*\]:[[:space:]]*//p'; }
# Waits up to 2 s (two hundred scans) for the value, as scans come.
expect_soon() {
  local want=$1; shift
  for _ in $(seq 40); do
    [[ $(values "$@") == "$want" ]] && return 0
    sleep 0.05
  done
  echo "expected $want from mbpoll $*, read $(values "$@")"; exit 1
}

expect_soon 0 -t 1 -r 0 -c 1              # Y0 off
poll -t 0 -r 0 1 >/dev/null               # X0 on
expect_soon 1 -t 1 -r 0 -c 1              # Y0 on, as a discrete input
expect_soon 1 -t 0 -r 1000 -c 1           # and as coil 1000
poll -t 0 -r 0 0 >/dev/null               # X0 off: the latch holds
sleep 0.1
expect_soon 1 -t 1 -r 0 -c 1
poll -t 0 -r 1 1 >/dev/null               # X1 on: the latch drops
expect_soon 0 -t 1 -r 0 -c 1
expect_soon "$(printf '0\n1')" -t 0 -r 0 -c 2   # X0, X1 read back as written

refused=$(poll -t 0 -r 1000 1 2>&1 || true)      # Y0 is only read
grep -qi 'illegal data address' <<<"$refused" || { echo "a write to Y0 gave: $refused"; exit 1; }

kill -INT "$server"
wait "$server"
grep -q '^stopped after [0-9]* scans and [0-9]* requests' "$out" || { cat "$out"; exit 1; }
echo "mbpoll drove the latch through ladder-cli serve on port $port"
