// The checker and the search over whole programs: both walk the list once.
#include <benchmark/benchmark.h>

#include "bench/il/rung_program.h"
#include "il/checker.h"

using namespace model;
using namespace il;

namespace {

// Times check_program and find_element on make_rung_program lists of 3277 and 32768 rows, so that
// the two lengths show how the cost grows. Each list is built before the timed loop, and a result
// other than a clean check or an absent name marks the run as an error.
void BM_CheckProgram(benchmark::State& bench) {
    const model::RowList program = make_rung_program(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        const int error = check_program(program.get());
        if (error != 0) bench.SkipWithError("the rung program should pass");
        benchmark::DoNotOptimize(error);
    }
    // Items are rows: 100 iterations over 3277 rows count as 327,700.
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_CheckProgram)->Arg(3277)->Arg(32768)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// The rung program's cells are named X0, Y0 or nothing.
void BM_FindElementAbsent(benchmark::State& bench, const char* name) {
    const model::RowList program = make_rung_program(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        const bool hit = find_element(program.get(), name).has_value();
        if (hit) bench.SkipWithError("the name should be absent");
        benchmark::DoNotOptimize(hit);
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
// M8255 already differs from X0 and Y0 in its first letter.
BENCHMARK_CAPTURE(BM_FindElementAbsent, other_letter, "M8255")
    ->Arg(3277)
    ->Arg(32768)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9);
// X9 shares its first letter with X0, so only the second character tells them apart.
BENCHMARK_CAPTURE(BM_FindElementAbsent, same_letter, "X9")
    ->Arg(3277)
    ->Arg(32768)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9);

}  // namespace
