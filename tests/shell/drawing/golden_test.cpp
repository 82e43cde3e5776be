// The welcome screen, the editing screen and every kind of cell in both
// looks, each against its golden picture.
#include <gtest/gtest.h>

#include <cstdio>

#include "shell/start_screens.h"
#include "shell/cell_drawing.h"
#include "tests/shell/drawing/surface_probe.h"
#include "tests/support/golden.h"

namespace {

const char* const kGoldens = SHELL_DRAW_GOLDEN_DIR;

class Golden : public probe::Screen {};

TEST_F(Golden, WelcomeScreen) {
    MainWin();
    EXPECT_TRUE(golden::surface_matches(kGoldens, "welcome"));
}

TEST_F(Golden, EditingScreen) {
    MainWin2();
    EXPECT_TRUE(golden::surface_matches(kGoldens, "editing"));
}

// Ids 0..27 in reading order, ten a row: rows 0..2 in the normal look, rows
// 5..7 again selected. Contacts carry names, outputs names and parameters.
TEST_F(Golden, EveryKindInBothLooks) {
    MainWin2();
    Grid worket;
    worketini(worket);
    for (int id = 0; id <= kMaxElementId + 1; ++id) {
        WORKET cell{};
        cell.id = static_cast<std::int16_t>(id);
        const int kind = base_kind(id);
        if (kind == ID_COIL) {
            std::snprintf(cell.name, sizeof cell.name, "Y%d", id);
            std::snprintf(cell.canshu, sizeof cell.canshu, "K%d", 100 + id);
        } else if (kind == ID_BOX) {
            std::snprintf(cell.name, sizeof cell.name, "SET");
            std::snprintf(cell.canshu, sizeof cell.canshu, "M%d", id);
        } else if (kind >= ID_CONTACT_NO && kind <= ID_CONTACT_RISE_PAR) {
            std::snprintf(cell.name, sizeof cell.name, "X%03d", id);
        }
        worket[id % 10][id / 10] = cell;
        worket[id % 10][5 + id / 10] = cell;
    }
    reflash(worket, nullptr);
    for (int id = 0; id <= kMaxElementId + 1; ++id)
        Draw_Et_S(id % 10, 5 + id / 10, worket[id % 10][5 + id / 10]);
    EXPECT_TRUE(golden::surface_matches(kGoldens, "every_kind"));
}

}  // namespace
