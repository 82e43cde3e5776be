// The editor from end to end: a user picks a cell, places a contact with its
// operand name, and the cell, the row list and the screen show it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics.h"
#include "tests/support/editor_session.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;

TEST(Overview, ContactPlacedThroughTheParameterDialog) {
    EditorSession session;
    session.run(
        Script().click_cell(3, 2).click_palette(0).click_field().type("x1\r").click_ok().park());
    const Cell& cell = session.grid[3][2];
    EXPECT_EQ(cell.id, kContactNo);
    EXPECT_STREQ(cell.name, "X1");
    EXPECT_STREQ(cell.parameter, "");
    const Cell* stored = session.row_cell(2, 3);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->id, kContactNo);
    EXPECT_STREQ(stored->name, "X1");
    EXPECT_EQ(session.editor_state.cell_picked, 0);
    EXPECT_TRUE(scenario::all_pixels(9, 457, 630, 469, LIGHTGRAY));
}

}  // namespace
