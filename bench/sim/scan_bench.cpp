// One scan of the 32,768-row program of valid rungs, against a plain pass
// over the same program that reads every cell once.
#include <benchmark/benchmark.h>

#include "bench/il/rung_program.h"
#include "sim/program.h"
#include "sim/scan.h"

using namespace model;

namespace {

constexpr int kFullRows = kMaxRows;

// Reads the id of every cell of the list, as any walk over the program must.
void BM_PlainPass(benchmark::State& bench) {
    const RowList head = make_rung_program(kFullRows);
    for (auto _ : bench) {
        int sum = 0;
        for (const Row* row = head.get(); row != nullptr; row = row->next) {
            for (const Cell& cell : row->cells) sum += cell.id;
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.SetItemsProcessed(bench.iterations() * kFullRows);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_Scan(benchmark::State& bench) {
    const RowList head = make_rung_program(kFullRows);
    const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
    sim::State state(program);
    state.set_input(0, true);
    for (auto _ : bench) {
        sim::run_scan(program, state);
        benchmark::DoNotOptimize(state.bits.data());
    }
    bench.SetItemsProcessed(bench.iterations() * kFullRows);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

// The same scan recording the energized cells, as run mode draws them.
void BM_ScanEnergized(benchmark::State& bench) {
    const RowList head = make_rung_program(kFullRows);
    const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
    sim::State state(program);
    state.set_input(0, true);
    sim::Energized lit;
    for (auto _ : bench) {
        sim::run_scan(program, state, &lit);
        benchmark::DoNotOptimize(lit.data());
    }
    bench.SetItemsProcessed(bench.iterations() * kFullRows);
}
BENCHMARK(BM_ScanEnergized)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_Compile(benchmark::State& bench) {
    const RowList head = make_rung_program(kFullRows);
    for (auto _ : bench) {
        auto compiled = sim::compile(head.get());
        benchmark::DoNotOptimize(compiled);
    }
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

}  // namespace
