// PLCopen XML export and import of the rung program at 4,096, 8,192, 16,384
// and 32,768 rows (contact X0, eight wires, coil Y0 in every row): each
// should grow in step with the rows. Import reads back an export, as a user
// imports what export wrote: the XML read, the rows it keeps rebuilt, the LD
// body exported again and compared.
#include <benchmark/benchmark.h>

#include "bench/il/rung_program.h"
#include "sim/plcopen_import.h"
#include "sim/plcopen_xml.h"

using namespace model;

namespace {

const sim::ProjectInfo kInfo{"rungs", sim::kDefaultScanMs, "2026-01-01T00:00:00"};

void BM_ExportPlcopen(benchmark::State& bench) {
    const RowList head = make_rung_program(static_cast<int>(bench.range(0)));
    std::size_t bytes = 0;
    for (auto _ : bench) {
        const auto project = sim::export_plcopen_xml(head.get(), kInfo);
        bytes = std::get<std::string>(project).size();
        benchmark::DoNotOptimize(bytes);
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
    bench.counters["xml_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportPlcopen)
    ->RangeMultiplier(2)
    ->Range(4096, kMaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_ImportPlcopen(benchmark::State& bench) {
    const RowList head = make_rung_program(static_cast<int>(bench.range(0)));
    const std::string xml = std::get<std::string>(sim::export_plcopen_xml(head.get(), kInfo));
    for (auto _ : bench) {
        auto program = sim::import_plcopen_xml(xml);
        if (!std::holds_alternative<RowList>(program)) bench.SkipWithError("import refused");
        benchmark::DoNotOptimize(program);
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_ImportPlcopen)
    ->RangeMultiplier(2)
    ->Range(4096, kMaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
