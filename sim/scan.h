// One scan of a compiled program: the rows from the top, network by network.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/program.h"
#include "sim/state.h"

namespace sim {

// Energized cells of the last scan, row * 10 + column: a closed contact, a
// wire with power at its left edge, an inverter passing power, a powered coil
// or box. Cells not evaluated in that scan (below an END) are not energized.
using Energized = std::vector<std::uint8_t>;

// Runs the scan that starts at state.time_ms() and counts it; the inputs are
// the X bits as they stand.
void run_scan(const Program& program, State& state, Energized* energized = nullptr);

}  // namespace sim
