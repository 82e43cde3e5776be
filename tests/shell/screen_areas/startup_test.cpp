// Start-up, the title bar and the areas' gaps: the state the editor starts
// with, the close button, and the places where a click does nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/graphics.h"
#include "shell/editor_state.h"
#include "tests/support/editor_session.h"

using namespace model;
using namespace shell;

namespace {

using scenario::EditorSession;
using scenario::Ending;
using scenario::Point;
using scenario::Script;
using scenario::Start;

TEST(StartUp, WelcomeKeyLeadsToTheEditingScreenWithTheStartValues) {
    EditorSession session;
    EXPECT_EQ(session.run(Script().type(" "), Start::welcome_screen), Ending::script_ended);

    const EditorState& s = session.editor_state;
    EXPECT_EQ(row_count(s.head.get()), 10);
    EXPECT_EQ(s.counted_rows, 10);
    EXPECT_EQ(s.cell_picked, 0);
    EXPECT_EQ(s.top_row, 0);
    EXPECT_EQ(s.line_row_limit, 2);
    EXPECT_EQ(s.lines_laid, 0);
    EXPECT_EQ(s.next_instruction, 0);
    EXPECT_EQ(s.cur_x, 0);
    EXPECT_EQ(s.cur_y, 0);
    EXPECT_EQ(s.clipboard.id, kEmptyCell);
    EXPECT_STREQ(s.clipboard.name, "");
    EXPECT_STREQ(s.clipboard.parameter, "");
    EXPECT_STREQ(s.filename, "");
    EXPECT_STREQ(s.search_text, "");
    for (const auto& line : s.instructions) EXPECT_STREQ(line, "NOP");
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            EXPECT_EQ(session.grid[x][y].id, kEmptyCell);
            EXPECT_EQ(s.undo_grid[x][y].id, kEmptyCell);
        }
    }
    // The editing screen, not the welcome panel: the empty work area.
    EXPECT_EQ(scenario::pixel(21, 101), WHITE);
    EXPECT_EQ(scenario::pixel(80, 120), LIGHTGRAY);
}

// A stray welcome key would be the first character the dialog reads.
TEST(StartUp, WelcomeKeyIsConsumed) {
    EditorSession session;
    session.run(
        Script().type("y").click_cell(0, 0).click_palette(0).click_field().type("x1\r").click_ok(),
        Start::welcome_screen);
    EXPECT_EQ(session.grid[0][0].id, kContactNo);
    EXPECT_STREQ(session.grid[0][0].name, "X1");
}

// One move into an area starts its handler: a click right after a single
// move into the work area picks the cell at once.
TEST(MainLoop, AClickAfterOneMoveActsAtOnce) {
    EditorSession session;
    const Point cell = scenario::cell_centre(6, 4);
    int workpre_after_one_move = -1;
    session.run(Script().raw({platform::scripted::move(cell.x, cell.y)}).click_once().then([&] {
        workpre_after_one_move = session.editor_state.cell_picked;
    }));
    EXPECT_EQ(workpre_after_one_move, 1);
    EXPECT_EQ(session.editor_state.cur_x, 6);
    EXPECT_EQ(session.editor_state.cur_y, 4);
}

TEST(TitleBar, CloseButtonEndsTheProgram) {
    EditorSession session;
    EXPECT_EQ(session.run(Script().click({625, 14})), Ending::program_ended);
    EXPECT_EQ(session.exit_status, 0);
}

// After an edit the close button asks first; 确定 ends the editor.
TEST(TitleBar, CloseButtonWorksAfterEditing) {
    EditorSession session;
    EXPECT_EQ(session.run(Script().click_cell(2, 1).click_palette(10).click({622, 17}).click(
                  scenario::kNameOk)),
              Ending::program_ended);
    EXPECT_EQ(session.grid[2][1].id, kHorizontalWire);
}

struct IdleClick {
    const char* where;
    Point at;
    Point wiggle;
    int button;
};

std::ostream& operator<<(std::ostream& out, const IdleClick& c) {
    return out << c.where;
}

class ClickDoesNothing : public ::testing::TestWithParam<IdleClick> {};

// Nothing reacts: the program keeps running and neither the screen nor the
// state changes, however often the user clicks there.
TEST_P(ClickDoesNothing, AndTheEditorRunsOn) {
    const IdleClick& c = GetParam();
    EditorSession session;
    std::vector<std::uint8_t> before;
    const Ending ending = session.run(Script()
                                          .move_to(c.at, c.wiggle)
                                          .then([&] { before = test_support::surface_snapshot(); })
                                          .click(c.at, c.wiggle, c.button));
    EXPECT_EQ(ending, Ending::script_ended) << c.where;
    EXPECT_TRUE(test_support::surface_snapshot() == before) << c.where;
    EXPECT_EQ(session.editor_state.cell_picked, 0) << c.where;
}

INSTANTIATE_TEST_SUITE_P(
    TitleBarAndGaps, ClickDoesNothing,
    ::testing::Values(IdleClick{"close button's left edge", {619, 14}, {-1, 0}, 0},
                      IdleClick{"close button's right edge", {631, 14}, {1, 0}, 0},
                      IdleClick{"close button's top edge", {625, 8}, {1, 0}, 0},
                      IdleClick{"close button's bottom edge", {625, 20}, {1, 0}, 0},
                      IdleClick{"close button, right button", {625, 14}, {1, 0}, 1},
                      IdleClick{"title text", {30, 14}, {1, 0}, 0},
                      IdleClick{"title bar's middle", {320, 14}, {1, 0}, 0},
                      IdleClick{"just left of the close button", {612, 14}, {-1, 0}, 0},
                      IdleClick{"gap under the title bar", {300, 25}, {1, 0}, 0},
                      IdleClick{"gap under the menu bar", {300, 44}, {1, 0}, 0},
                      IdleClick{"gap under the palette", {300, 70}, {1, 0}, 0},
                      IdleClick{"gap over the work area", {300, 96}, {1, 0}, 0},
                      IdleClick{"status bar", {300, 463}, {1, 0}, 0}));

}  // namespace
