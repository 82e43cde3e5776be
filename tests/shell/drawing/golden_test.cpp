// The welcome screen, the editing screen and every kind of cell in both
// looks, each against its golden picture.
#include <gtest/gtest.h>

#include <cstdio>

#include "shell/cell_drawing.h"
#include "shell/start_screens.h"
#include "tests/shell/drawing/surface_probe.h"
#include "tests/support/golden.h"

using namespace model;
using namespace shell;

namespace {

const char* const kGoldens = SHELL_DRAW_GOLDEN_DIR;

class Golden : public probe::Screen {};

TEST_F(Golden, WelcomeScreen) {
    draw_welcome_screen();
    EXPECT_TRUE(golden::surface_matches(kGoldens, "welcome"));
}

TEST_F(Golden, EditingScreen) {
    draw_editing_screen();
    EXPECT_TRUE(golden::surface_matches(kGoldens, "editing"));
}

// Ids 0..27 in reading order, ten a row: rows 0..2 in the normal look, rows
// 5..7 again selected. Contacts carry names, outputs names and parameters.
TEST_F(Golden, EveryKindInBothLooks) {
    draw_editing_screen();
    Grid grid;
    clear_grid(grid);
    for (int id = 0; id <= kMaxElementId + 1; ++id) {
        Cell cell{};
        cell.id = static_cast<std::int16_t>(id);
        const int kind = base_kind(id);
        if (kind == kOutputCoil) {
            std::snprintf(cell.name, sizeof cell.name, "Y%d", id);
            std::snprintf(cell.parameter, sizeof cell.parameter, "K%d", 100 + id);
        } else if (kind == kInstructionBox) {
            std::snprintf(cell.name, sizeof cell.name, "SET");
            std::snprintf(cell.parameter, sizeof cell.parameter, "M%d", id);
        } else if (kind >= kContactNo && kind <= kContactRiseParallel) {
            std::snprintf(cell.name, sizeof cell.name, "X%03d", id);
        }
        grid[id % 10][id / 10] = cell;
        grid[id % 10][5 + id / 10] = cell;
    }
    draw_grid(grid, nullptr);
    for (int id = 0; id <= kMaxElementId + 1; ++id)
        draw_selected_cell(id % 10, 5 + id / 10, grid[id % 10][5 + id / 10]);
    EXPECT_TRUE(golden::surface_matches(kGoldens, "every_kind"));
}

}  // namespace
