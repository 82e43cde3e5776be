// What the refresh command draws, draw_editing_screen and then every cell (draw_grid),
// against a filled bar over the whole surface. draw_editing_screen draws its Chinese
// labels from the font file, one open, seek and read a character, so the
// ratio of the two medians says how far the screen is from one fill; the
// grid drawn on its own shows what the cells cost.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "console/screen_session.h"
#include "platform/graphics.h"
#include "platform/scripted.h"
#include "shell/cell_drawing.h"
#include "shell/editor_state.h"
#include "shell/start_screens.h"
#include "shell/texts.h"

using namespace model;
using namespace console;
using namespace shell;

namespace {

// A program that leaves no cell empty: every base kind with and without a
// link in columns 0..8, coils and boxes with operands in column 9.
struct FullGrid {
    FullGrid() {
        for (int x = 0; x < kGridColumns; ++x)
            for (int y = 0; y < kGridRows; ++y) {
                Cell& cell = grid[x][y];
                cell = Cell{};
                if (x == kGridColumns - 1) {
                    cell.id = y % 2 == 0 ? kOutputCoil : kInstructionBox;
                    std::snprintf(cell.name, sizeof cell.name, "%s", y % 2 == 0 ? "Y7" : "SET");
                    std::snprintf(cell.parameter, sizeof cell.parameter, "M%d", 100 + y);
                } else {
                    cell.id = static_cast<std::int16_t>(1 + (x + y) % 12);
                    if ((x + y) % 3 == 0) cell.id += kLinkOffset;
                    std::snprintf(cell.name, sizeof cell.name, "X%d", 10 * y + x);
                }
            }
    }
    Grid grid;
    EditorState editor_state{};
};

// The scripted front end stands in for the window: no picture, no input.
void open_surface() {
    platform::scripted::set_script({});
    start_graphics(shell::text::kTitle);
}

void BM_MainWin2_and_reflash_of_a_full_grid(benchmark::State& state) {
    open_surface();
    const FullGrid program;
    for (auto _ : state) {
        draw_editing_screen();
        draw_grid(program.grid, &program.editor_state);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MainWin2_and_reflash_of_a_full_grid);

void BM_reflash_of_a_full_grid(benchmark::State& state) {
    open_surface();
    draw_editing_screen();
    const FullGrid program;
    for (auto _ : state) {
        draw_grid(program.grid, &program.editor_state);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_reflash_of_a_full_grid);

// Alternating colours, so that every pixel changes every time.
void BM_full_surface_fill(benchmark::State& state) {
    open_surface();
    int colour = BLUE;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, getmaxx(), getmaxy());
        colour ^= BLUE ^ GREEN;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_full_surface_fill);

}  // namespace
