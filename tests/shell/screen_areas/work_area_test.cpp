// The work area: a left click picks the cursor cell and shows it selected.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/graphics.h"
#include "tests/support/editor_session.h"

namespace {

using scenario::EditorSession;
using scenario::Point;
using scenario::Script;

// The interior of grid cell (x, y) has one colour throughout.
bool interior_is(int x, int y, std::uint8_t colour) {
    const int L = 20 + 60 * x, T = 100 + 35 * y;
    return scenario::all_pixels(L + 1, T + 1, L + 59, T + 34, colour);
}

struct Pick {
    Point at;
    Point wiggle;  // stays in the same cell
    int column, row;
};

std::ostream& operator<<(std::ostream& out, const Pick& p) {
    return out << '(' << p.at.x << ", " << p.at.y << ')';
}

class PickCell : public ::testing::TestWithParam<Pick> {};

TEST_P(PickCell, ClickSelectsTheCellUnderThePointer) {
    const Pick& p = GetParam();
    EditorSession session;
    session.run(Script().click(p.at, p.wiggle).park());
    EXPECT_EQ(session.editor_state.cur_x, p.column);
    EXPECT_EQ(session.editor_state.cur_y, p.row);
    EXPECT_EQ(session.editor_state.cell_picked, 1);
    EXPECT_TRUE(interior_is(p.column, p.row, BLUE));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, PickCell,
    ::testing::Values(Pick{{20, 101}, {1, 0}, 0, 0}, Pick{{619, 449}, {-1, 0}, 9, 9},
                      Pick{{80, 135}, {1, 1}, 1, 1}, Pick{{79, 134}, {-1, -1}, 0, 0},
                      Pick{{15, 200}, {1, 0}, 0, 2},  // strip left of column 0
                      Pick{{11, 101}, {1, 0}, 0, 0},
                      Pick{{624, 300}, {1, 0}, 9, 5},  // strip right of column 9
                      Pick{{628, 449}, {-1, 0}, 9, 9}));

TEST(WorkArea, NewPickRemovesTheOldHighlight) {
    EditorSession session;
    session.run(Script().click_cell(1, 1).click_cell(4, 6).park());
    EXPECT_TRUE(interior_is(1, 1, WHITE));
    EXPECT_TRUE(interior_is(4, 6, BLUE));
    EXPECT_EQ(session.editor_state.cur_x, 4);
    EXPECT_EQ(session.editor_state.cur_y, 6);
}

// The cursor reaches into the old selection below it while the grid is
// redrawn: afterwards no pixel of the old highlight may come back.
TEST(WorkArea, NewPickUnderTheCursorLeavesNoTraceOfTheOldOne) {
    EditorSession session;
    session.run(Script().click_cell(1, 1).click({110, 134}, {-1, 0}).park());
    EXPECT_EQ(session.editor_state.cur_y, 0);
    EXPECT_TRUE(interior_is(1, 1, WHITE));
    EXPECT_TRUE(interior_is(1, 0, BLUE));
}

TEST(WorkArea, PickingTheSameCellAgainKeepsItSelected) {
    EditorSession session;
    session.run(Script().click_cell(5, 3).click_cell(5, 3).park());
    EXPECT_TRUE(interior_is(5, 3, BLUE));
    EXPECT_EQ(session.editor_state.cell_picked, 1);
}

TEST(WorkArea, RightClickPicksNothing) {
    EditorSession session;
    session.run(Script().click(scenario::cell_centre(2, 2), {1, 0}, 1).park());
    EXPECT_EQ(session.editor_state.cell_picked, 0);
    EXPECT_TRUE(interior_is(2, 2, WHITE));
}

// Moving over the grid draws nothing but the cursor: once it has gone, the
// screen is as before.
TEST(WorkArea, MovingWithoutClickingChangesNothing) {
    EditorSession session;
    std::vector<std::uint8_t> before;
    session.run(Script()
                    .park()
                    .then([&] { before = test_support::surface_snapshot(); })
                    .move_to(scenario::cell_centre(4, 4))
                    .move_to(scenario::cell_centre(8, 9))
                    .park());
    EXPECT_TRUE(test_support::surface_snapshot() == before);
    EXPECT_EQ(session.editor_state.cell_picked, 0);
}

// The selected look of a cell that holds something: the contact's ink is
// yellow on blue.
TEST(WorkArea, SelectedContactIsDrawnInTheSelectedLook) {
    EditorSession session;
    session.run(Script()
                    .click_cell(2, 0)
                    .click_palette(0)
                    .click_field()
                    .type("x0\r")
                    .click_ok()
                    .click_cell(2, 0)
                    .park());
    const int L = 140, T = 100, M = L + 30;
    EXPECT_EQ(scenario::pixel(L + 5, T + 17), YELLOW);  // the wire
    EXPECT_EQ(scenario::pixel(M - 3, T + 15), YELLOW);  // a bar
    EXPECT_EQ(scenario::pixel(L + 1, T + 30), BLUE);
}

}  // namespace
