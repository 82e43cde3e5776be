// dump's and build's text form on a full 32,768-row program whose every cell
// holds an element with both texts, some of them needing escapes: the rows
// printed as lines, and the lines read back into rows.
// Run: program_text_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "model/program.h"
#include "model/program_text.h"

using namespace model;

namespace {

// Times both directions of the text form on one full program: text_of joins the row_text of each
// row into newline-ended lines, and BM_read_lines feeds such lines to a ProgramTextReader. The
// input of each direction is built before its timed loop.
RowList full_program() {
    RowList list(new Row{});
    Row* last = list.get();
    // Pass 0 fills the head row the list already owns; later passes append through last, without
    // walking the list again.
    for (int k = 0; k < kMaxRows; ++k) {
        if (k > 0) {
            last->next = new Row{};
            last = last->next;
        }
        last->row_number = static_cast<std::int16_t>(k);
        for (int x = 0; x < kGridColumns; ++x) {
            Cell& cell = last->cells[x];
            cell.id = static_cast<std::int16_t>(1 + (x + k) % 26);
            // Columns 0, 3, 6 and 9 get the name with a space and a colon.
            std::strcpy(cell.name, x % 3 == 0 ? "X1 2:3" : "M8255");
            std::strcpy(cell.parameter, "K10");
        }
    }
    return list;
}

std::string text_of(const Row* head) {
    std::string text;
    for (const Row* row = head; row != nullptr; row = row->next) text += row_text(*row) + "\n";
    return text;
}

void BM_print_rows(benchmark::State& state) {
    const RowList program = full_program();
    for (auto _ : state) {
        std::string text = text_of(program.get());
        benchmark::DoNotOptimize(text.data());
    }
    // Printed once more for its size, after the loop, so this is not timed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text_of(program.get()).size()));
}
BENCHMARK(BM_print_rows)->Unit(benchmark::kMillisecond);

void BM_read_lines(benchmark::State& state) {
    const std::string text = text_of(full_program().get());
    for (auto _ : state) {
        ProgramTextReader reader;
        std::size_t start = 0;
        // Every line ends in a newline, so no tail is lost: "ab\ncd\n" gives (0, 2) and (3, 2),
        // then the search from 6 finds nothing.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            reader.add_line(std::string_view(text).substr(start, end - start));
        }
        RowList rows = reader.finish();
        if (!rows) state.SkipWithError("refused");
        benchmark::DoNotOptimize(rows.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_read_lines)->Unit(benchmark::kMillisecond);

}  // namespace
