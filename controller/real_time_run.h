// A program run as a controller runs it: one scan every scan time of the
// real clock, and between scans the Modbus clients served, never longer than
// until the next scan is due.
#pragma once

#include <cstdint>

#include "controller/modbus_endpoint.h"
#include "sim/program.h"
#include "sim/state.h"

namespace controller {

struct RunFigures {
    std::int64_t scans = 0;
    double latest_ms = 0;  // the most any scan started after its time
    double mean_late_ms = 0;
};

// Runs scans of `program` on `state` and serves `endpoint` until `stop_fd`
// can be read. A scan more than a second late starts real time afresh
// rather than running all it missed, as the editor's run mode does.
RunFigures run_in_real_time(const sim::Program& program, sim::State& state,
                            ModbusEndpoint& endpoint, int stop_fd);

}  // namespace controller
