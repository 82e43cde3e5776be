// PLCopen XML export and import of the rung program at 4,096, 8,192, 16,384
// and 32,768 rows (contact X0, eight wires, coil Y0 in every row): each
// should grow in step with the rows. Import reads back an export, as a user
// imports what export wrote: the XML read, the rows it keeps rebuilt, the LD
// body exported again and compared. A foreign body of 512 to 4,096 networks
// X0 ((X1 X2) | X3) X4 -> Y0, each on its rail, is read by its connections
// and laid out on the grid, three rows and a row between each.
#include <benchmark/benchmark.h>

#include "bench/il/rung_program.h"
#include "sim/plcopen_import.h"
#include "sim/plcopen_xml.h"
#include "tests/support/foreign_ld.h"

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

// Times the import of `xml`, a program of bench.range(0) items.
void time_import(benchmark::State& bench, const std::string& xml) {
    for (auto _ : bench) {
        auto program = sim::import_plcopen_xml(xml);
        if (!std::holds_alternative<RowList>(program)) bench.SkipWithError("import refused");
        benchmark::DoNotOptimize(program);
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}

void BM_ImportPlcopen(benchmark::State& bench) {
    const RowList head = make_rung_program(static_cast<int>(bench.range(0)));
    const std::string xml = std::get<std::string>(sim::export_plcopen_xml(head.get(), kInfo));
    time_import(bench, xml);
}
BENCHMARK(BM_ImportPlcopen)
    ->RangeMultiplier(2)
    ->Range(4096, kMaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

std::string foreign_body(int networks) {
    using namespace foreign_ld;
    std::string ld;
    for (int k = 0; k < networks; ++k) {
        const int id = 8 * k;
        ld += rail(id + 1) + contact(id + 2, "X0", {id + 1}) + contact(id + 3, "X1", {id + 2}) +
              contact(id + 4, "X2", {id + 3}) + contact(id + 5, "X3", {id + 2}) +
              contact(id + 6, "X4", {id + 4, id + 5}) + coil(id + 7, "Y0", {id + 6});
    }
    return project(ld);
}

void BM_ImportForeignPlcopen(benchmark::State& bench) {
    const std::string xml = foreign_body(static_cast<int>(bench.range(0)));
    time_import(bench, xml);
}
BENCHMARK(BM_ImportForeignPlcopen)
    ->RangeMultiplier(2)
    ->Range(512, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
