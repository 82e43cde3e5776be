# Side-by-side timing of whole processes, for the benchmarks' scripts to
# source: two commands run in turn, A B A B ..., their ratio taken pair by
# pair, so that a drift of the machine's speed moves both alike.

wall_ms() { # COMMAND...: the wall time of one run in milliseconds
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    echo "$start $EPOCHREALTIME" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }'
}

spread() { # the numbers on standard input: min / median / max
    sort -n | awk '{ v[NR] = $1 } END { printf "%s / %s / %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

ratio() { # A B: A / B
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a / b }'
}
