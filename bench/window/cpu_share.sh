# Sourced by the window benchmarks: the CPU a process uses while a command
# runs, read from its clock ticks in /proc (utime + stime, fields 14 and 15 of
# its stat line), and how often its threads went to sleep and were woken.
#
# cpu_share PID LABEL COMMAND...: runs COMMAND and prints PID's share of one
# core over that time, and its wake-ups.

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

cpu_share() {
    local pid=$1 label=$2 before start after end woken
    shift 2
    before=$(cpu_ticks "$pid")
    woken=$(wakeups "$pid")
    start=$EPOCHREALTIME
    "$@"
    after=$(cpu_ticks "$pid")
    woken=$(($(wakeups "$pid") - woken))
    end=$EPOCHREALTIME
    awk -v what="$label:" -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v start="$start" \
        -v end="$end" -v woken="$woken" 'BEGIN { s = end - start;
            printf "%-34s %5d ticks in %5.2f s = %6.3f %% of one core, %d wake-ups\n",
                   what, ticks, s, 100 * ticks / hz / s, woken }'
}
