// Structured Text of the 32,768-row program of valid rungs, against the
// compile that comes before it and a plain pass that reads every cell once.
#include <benchmark/benchmark.h>

#include "bench/il/rung_program.h"
#include "sim/program.h"
#include "sim/structured_text.h"

using namespace model;

namespace {

void BM_PlainPass(benchmark::State& bench) {
    const RowList head = make_rung_program(kMaxRows);
    for (auto _ : bench) {
        int sum = 0;
        for (const Row* row = head.get(); row != nullptr; row = row->next) {
            for (const Cell& cell : row->cells) sum += cell.id;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

// Rows of the program exported per run: growth with the length is linear
// when the time per row stays.
void BM_ExportStructuredText(benchmark::State& bench) {
    const RowList head = make_rung_program(static_cast<int>(bench.range(0)));
    const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
    std::size_t bytes = 0;
    for (auto _ : bench) {
        const std::string text = sim::export_structured_text(head.get(), program, {});
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
    bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportStructuredText)
    ->Arg(kMaxRows / 16)
    ->Arg(kMaxRows / 4)
    ->Arg(kMaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace
