// The View menu's instruction table with the longest line an output cell
// makes, and the cell a failed check selects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "tests/support/editor_checks.h"

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

TEST(ViewMenu, TheInstructionTableShowsTheLongestOutputLineWhole) {
    EditorSession session;
    bool shown = false;
    Script s;
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 8, "t00000255 k12345678");
    s.pick(kViewMenu, 1)
        .then([&] {
            // 27 characters from x 20, running over the separator at x 165
            // and into line 26 of the next column.
            shown = area_shows({16, 122, 239, 129}, [] {
                setfillstyle(SOLID_FILL, WHITE);
                bar(16, 122, 239, 129);
                setcolor(BLACK);
                line(165, 122, 165, 129);
                outtextxy(20, 122, " 1  OUT T00000255 K12345678");
                outtextxy(170, 122, "26  NOP");
            });
        })
        .type("\r")
        .park();
    session.run(s);

    EXPECT_STREQ(session.grid[9][0].name, "T00000255");
    EXPECT_TRUE(shown);
    EXPECT_STREQ(session.editor_state.instructions[1], "OUT T00000255 K12345678");
}

}  // namespace

namespace {

using platform::pc_keys::Key;
using namespace model;

struct CheckGesture {
    const char* name;
    std::function<void(Script&)> check;  // up to the message box
    std::function<void(Script&)> close;  // the box closed, the pull-down gone
};

void PrintTo(const CheckGesture& g, std::ostream* os) {
    *os << g.name;
}

class FailedCheck : public InTempFolder, public ::testing::WithParamInterface<CheckGesture> {};

// A coil in column 5 of list row 25 breaks rule 12: after the box the view
// shows that row at its top and the cell is selected, as a found one is.
TEST_P(FailedCheck, SelectsTheCellThatBreaksTheRule) {
    std::vector<PlacedCell> cells;
    for (int row = 0; row < 40; ++row) cells.push_back({row, 9, kOutputCoil, "Y0"});
    cells[25].column = 5;
    write_file("FAR", file_image(cells, 40));
    EditorSession session;
    session.start_file = "FAR";
    bool number_shown = false;
    Script s;
    GetParam().check(s);
    s.then([&] { number_shown = status_bar_shows("ERROR NUM: 12"); });
    GetParam().close(s);
    session.run(s);

    EXPECT_TRUE(number_shown);
    EXPECT_EQ(session.editor_state.top_row, 25);
    EXPECT_EQ(session.editor_state.cur_x, 5);
    EXPECT_EQ(session.editor_state.cur_y, 0);
    EXPECT_EQ(scenario::pixel(21 + 60 * 5, 101), BLUE) << "the cell is drawn selected";
    EXPECT_EQ(scenario::pixel(21 + 60 * 4, 101), WHITE) << "its neighbour is not";
}

INSTANTIATE_TEST_SUITE_P(ByMenuAndKey, FailedCheck,
                         ::testing::Values(CheckGesture{
                                               "Menu", [](Script& s) { s.pick(kViewMenu, 0); },
                                               [](Script& s) { s.click_msgbox_ok().park(); }},
                                           CheckGesture{"F7",
                                                        [](Script& s) {
                                                            s.move_to({300, 300}).press(Key::f7);
                                                        },
                                                        [](Script& s) { s.type("\r"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
