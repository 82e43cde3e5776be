/*
 * Runs scans by the steady clock and gives the time between them to the Modbus endpoint. The due
 * time moves on by one scan time per scan, not from when the scan ended, so small delays do not
 * add up. The tables are published before the first serve and after each batch of scans, so
 * clients read the newest state.
 */
#include "controller/real_time_run.h"

#include <algorithm>
#include <chrono>

#include "sim/scan.h"

namespace controller {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMostBehind = std::chrono::seconds(1);

}  // namespace

RunFigures run_in_real_time(const sim::Program& program, sim::State& state,
                            ModbusEndpoint& endpoint, int stop_fd) {
    const auto scan_time = std::chrono::milliseconds(state.scan_ms);
    RunFigures figures;
    double late_total_ms = 0;
    endpoint.publish(state);
    Clock::time_point due = Clock::now();
    for (;;) {
        Clock::time_point now = Clock::now();
        // Over a second behind, the missed scans are dropped and left out of the lateness figures.
        // At 300 ms behind with a 100 ms scan time, the loop below catches up instead, with scans
        // due 300, 200, 100 and 0 ms ago.
        if (now - due > kMostBehind) due = now;
        const std::int64_t scans_before = figures.scans;
        while (now >= due) {
            const double late_ms = std::chrono::duration<double, std::milli>(now - due).count();
            figures.latest_ms = std::max(figures.latest_ms, late_ms);
            late_total_ms += late_ms;
            sim::run_scan(program, state);
            ++figures.scans;
            due += scan_time;
            now = Clock::now();
        }
        // Between scans the tables already hold what clients wrote.
        if (figures.scans != scans_before) endpoint.publish(state);
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(due - now);
        if (endpoint.serve(wait, state, stop_fd)) break;
    }
    if (figures.scans > 0)
        figures.mean_late_ms = late_total_ms / static_cast<double>(figures.scans);
    return figures;
}

}  // namespace controller
