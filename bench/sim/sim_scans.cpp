// SCANS scans of FILE on the simulator, the even inputs on: prints the
// nanoseconds a scan took, on average, and at the end Y0 and the number of M
// bits on; the counterpart of c_scans.c.
// Usage: sim_scans FILE SCANS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "model/program.h"
#include "sim/program.h"
#include "sim/scan.h"
#include "sim/state.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const model::RowList head = model::read_program_file(argv[1]);
    if (!head) return 2;
    const auto compiled = sim::compile(head.get());
    const auto* program = std::get_if<sim::Program>(&compiled);
    if (program == nullptr) return 2;
    sim::State state(*program);
    for (int x = 0; x < 378; ++x) state.set_input(x, x % 2 == 0);
    const long scans = std::atol(argv[2]);
    const auto start = std::chrono::steady_clock::now();
    for (long k = 0; k < scans; ++k) sim::run_scan(*program, state);
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    int m_on = 0;
    for (int m = 0; m < 8256; ++m) m_on += state.bit({sim::Letter::M, m}) ? 1 : 0;
    std::printf("simulator:   %.1f ns a scan, Y0=%d, %d M on\n",
                took.count() / static_cast<double>(scans), state.bit({sim::Letter::Y, 0}) ? 1 : 0,
                m_on);
    return 0;
}
