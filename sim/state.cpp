#include "sim/state.h"

#include <algorithm>

namespace sim {

State::State(const Program& program, int scan_ms)
    : scan_ms(scan_ms),
      bits(kBitCount),
      timer_ms(kTimerCount),
      timer_start(kTimerCount),
      timer_running(kTimerCount),
      count(kCounterCount),
      edges(program.edge_count) {}

void State::reset() {
    scans = 0;
    std::ranges::fill(bits, 0);
    std::ranges::fill(timer_ms, 0);
    std::ranges::fill(timer_start, 0);
    std::ranges::fill(timer_running, 0);
    std::ranges::fill(count, 0);
    std::ranges::fill(edges, 0);
}

}  // namespace sim
