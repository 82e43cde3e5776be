// Usage: monkey_long_run [EVENTS [FIRST_SEED [EVENTS_PER_SEED]]]
// (defaults 10000000, 1, 100000). Runs EVENTS events as consecutive seeds of
// EVENTS_PER_SEED each, prints one line per seed and then the totals; stops
// at the first seed whose run breaks an invariant, exiting with status 1.
// `monkey_long_run N S N` replays seed S alone.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/scripted.h"
#include "tests/shell/monkey/monkey.h"

namespace {

std::uint64_t argument(int argc, char** argv, int index, std::uint64_t otherwise) {
    return index < argc ? std::strtoull(argv[index], nullptr, 10) : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
    platform::install_front_end(platform::scripted::kFrontEnd);
    const std::uint64_t total = argument(argc, argv, 1, 10'000'000);
    const std::uint64_t first_seed = argument(argc, argv, 2, 1);
    const std::uint64_t per_seed = argument(argc, argv, 3, 100'000);
    if (per_seed == 0) return 2;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::uint64_t events = 0, restarts = 0;
    for (std::uint64_t seed = first_seed; events < total; ++seed) {
        const std::uint64_t count = std::min(per_seed, total - events);
        // Printed first: a crash or a sanitizer report names no seed of its own.
        std::printf("seed %llu, %llu events ... ", static_cast<unsigned long long>(seed),
                    static_cast<unsigned long long>(count));
        std::fflush(stdout);
        const monkey::Report report = monkey::run(seed, count);
        std::printf("%s\n", monkey::describe(report).c_str());
        std::fflush(stdout);
        events += report.events;
        restarts += report.restarts;
        if (report.failure) return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("total: %llu events, %llu restarts, %.1f s, %.0f events/s, no failure\n",
                static_cast<unsigned long long>(events), static_cast<unsigned long long>(restarts),
                seconds, static_cast<double>(events) / seconds);
}
