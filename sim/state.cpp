/*
 * Sizes and clears the tables of a run, and keeps the count of forced bits in step with their
 * flags, since any_forced answers from that count alone.
 */
#include "sim/state.h"

#include <algorithm>

namespace sim {

// The tables start zeroed, as reset leaves them. The edge memories are sized by `program`, so a
// State fits only programs that need no more of them.
State::State(const Program& program, int scan_ms)
    : scan_ms(scan_ms),
      bits(kBitCount),
      forced(kBitCount),
      forced_to(kBitCount),
      timer_ms(kTimerCount),
      timer_start(kTimerCount),
      timer_running(kTimerCount),
      count(kCounterCount),
      edges(program.edge_count) {}

// std::fill rather than std::ranges::fill: the web build's standard library
// (Emscripten 3.1.6) has no ranges algorithms.
void State::reset() {
    scans = 0;
    forced_count_ = 0;
    std::fill(bits.begin(), bits.end(), 0);
    std::fill(forced.begin(), forced.end(), 0);
    std::fill(forced_to.begin(), forced_to.end(), 0);
    std::fill(timer_ms.begin(), timer_ms.end(), 0);
    std::fill(timer_start.begin(), timer_start.end(), 0);
    std::fill(timer_running.begin(), timer_running.end(), 0);
    std::fill(count.begin(), count.end(), 0);
    std::fill(edges.begin(), edges.end(), 0);
}

void State::force(Operand operand, bool on) {
    const int index = bit_index(operand);
    // Forcing a bit twice counts once, so that a single release brings the count back.
    if (forced[index] == 0) ++forced_count_;
    forced[index] = 1;
    forced_to[index] = on ? 1 : 0;
    bits[index] = forced_to[index];
}

void State::release(Operand operand) {
    const int index = bit_index(operand);
    if (forced[index] != 0) --forced_count_;
    forced[index] = 0;
}

}  // namespace sim
