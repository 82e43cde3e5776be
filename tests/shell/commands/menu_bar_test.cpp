// The menu bar: which pixels open a pull-down, which rows of it run which
// item, when it closes, and that it leaves the screen as it found it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "shell/editor_state.h"
#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Ending;
using scenario::Point;
using scenario::Script;
using namespace editor_checks;
using namespace shell;

// The File pull-down (10,45)-(80,145): the bottom and right of its black
// outline, clear of the pointer on the label or near the panel's top.
bool file_menu_shown() {
    return scenario::all_pixels(10, 145, 80, 145, BLACK) &&
           scenario::all_pixels(80, 70, 80, 145, BLACK) && scenario::pixel(79, 144) == WHITE;
}

struct LabelPoint {
    const char* name;
    Point at;
    Point wiggle;  // keeps the pointer on the same side of the edge
    bool opens;
};

void PrintTo(const LabelPoint& p, std::ostream* os) {
    *os << p.name;
}

class MenuBarLabel : public ::testing::TestWithParam<LabelPoint> {};

TEST_P(MenuBarLabel, OpensTheFileMenuOnlyStrictlyInsideTheLabel) {
    const LabelPoint& p = GetParam();
    EditorSession session;
    bool shown = false;
    session.run(Script().click(p.at, p.wiggle).then([&] { shown = file_menu_shown(); }).park());
    EXPECT_EQ(shown, p.opens);
    EXPECT_FALSE(file_menu_shown());  // closed again once the pointer left
}

INSTANTIATE_TEST_SUITE_P(Edges, MenuBarLabel,
                         ::testing::Values(LabelPoint{"LeftEdge", {10, 32}, {-1, 0}, false},
                                           LabelPoint{"RightEdge", {40, 32}, {1, 0}, false},
                                           LabelPoint{"TopEdge", {25, 27}, {1, 0}, false},
                                           LabelPoint{"BottomEdge", {25, 37}, {1, 0}, false},
                                           LabelPoint{"FirstPixelInside", {11, 28}, {1, 1}, true},
                                           LabelPoint{"LastPixelInside", {39, 36}, {-1, -1}, true}),
                         [](const ::testing::TestParamInfo<LabelPoint>& info) {
                             return info.param.name;
                         });

// ---------------------------------------------------------------- item rows
enum class Ran { nothing, new_program, open, save, save_as, exit };

struct ItemRow {
    const char* name;
    int y;
    Ran ran;
};

void PrintTo(const ItemRow& row, std::ostream* os) {
    *os << row.name;
}

class FileMenuRows : public InTempFolder, public ::testing::WithParamInterface<ItemRow> {};

// Each File command shows itself by what follows the click: New empties the
// program; Open, Save and Save As ask for a name and then read, remember or
// write the file "PROG.lad"; Exit ends the program. New, Open and Exit first ask
// about the unsaved X0, and 确定 lets them go on.
TEST_P(FileMenuRows, RunTheItemOfTheirRow) {
    const ItemRow& row = GetParam();
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    s.click(menu_label(kFileMenu)).click({30, row.y});
    if (row.ran == Ran::new_program || row.ran == Ran::open || row.ran == Ran::exit)
        s.click(kNameOk);
    switch (row.ran) {
        case Ran::nothing:
            s.then([&] {
                EXPECT_TRUE(file_menu_shown());
                EXPECT_EQ(session.grid[0][0].id, kContactNo);
            });
            break;
        case Ran::new_program:
            s.then([&] { EXPECT_EQ(session.row_cell(0, 0)->id, kEmptyCell); });
            break;
        case Ran::open:
            s.enter_name("prog")
                .then([] { EXPECT_TRUE(message_box_shows("ERROR", shell::text::kOpenFileError)); })
                .click_msgbox_ok();
            break;
        case Ran::save:
            s.enter_name("prog").then([&] {
                EXPECT_STREQ(session.editor_state.filename, "PROG.lad");
                EXPECT_FALSE(std::filesystem::exists("PROG.lad"));
            });
            break;
        case Ran::save_as:
            s.enter_name("prog")
                .then([] {
                    EXPECT_TRUE(message_box_shows("SAVE OK", shell::text::kSavedToFile));
                    EXPECT_TRUE(std::filesystem::exists("PROG.lad"));
                })
                .click_msgbox_ok();
            break;
        case Ran::exit:
            break;
    }
    s.park();
    const Ending ending = session.run(s);

    EXPECT_EQ(ending == Ending::program_ended, row.ran == Ran::exit);
    if (row.ran == Ran::exit) {
        EXPECT_EQ(session.exit_status, 0);
    }
    EXPECT_EQ(session.grid[0][0].id, row.ran == Ran::new_program ? kEmptyCell : kContactNo);
}

INSTANTIATE_TEST_SUITE_P(
    FileMenu, FileMenuRows,
    ::testing::Values(
        ItemRow{"TopEdgeOfThePanel", 45, Ran::nothing},
        ItemRow{"NewFirstRow", 46, Ran::new_program}, ItemRow{"NewLastRow", 64, Ran::new_program},
        ItemRow{"OpenFirstRow", 65, Ran::open}, ItemRow{"OpenLastRow", 84, Ran::open},
        ItemRow{"SaveFirstRow", 85, Ran::save}, ItemRow{"SaveLastRow", 104, Ran::save},
        ItemRow{"SaveAsFirstRow", 105, Ran::save_as}, ItemRow{"SaveAsLastRow", 124, Ran::save_as},
        ItemRow{"ExitFirstRow", 125, Ran::exit}, ItemRow{"ExitLastRow", 144, Ran::exit}),
    [](const ::testing::TestParamInfo<ItemRow>& info) { return info.param.name; });

// ---------------------------------------------------------------- closing
struct SideColumn {
    const char* name;
    int x;
    Point wiggle;
};

void PrintTo(const SideColumn& side, std::ostream* os) {
    *os << side.name;
}

class FileMenuSide : public ::testing::TestWithParam<SideColumn> {};

TEST_P(FileMenuSide, ClosesWhenThePointerReachesIt) {
    const SideColumn& side = GetParam();
    EditorSession session;
    bool open_inside = false;
    bool open_on_side = true;
    session.run(Script()
                    .click(menu_label(kFileMenu))
                    .move_to({45, 100})
                    .then([&] { open_inside = file_menu_shown(); })
                    .move_to({side.x, 100}, side.wiggle)
                    .then([&] { open_on_side = file_menu_shown(); }));
    EXPECT_TRUE(open_inside);
    EXPECT_FALSE(open_on_side);
}

INSTANTIATE_TEST_SUITE_P(Edges, FileMenuSide,
                         ::testing::Values(SideColumn{"LeftColumn", 10, {-1, 0}},
                                           SideColumn{"RightColumn", 80, {1, 0}}),
                         [](const ::testing::TestParamInfo<SideColumn>& info) {
                             return info.param.name;
                         });

class EveryMenu : public ::testing::TestWithParam<Menu> {};

TEST_P(EveryMenu, DismissedWithoutAClickLeavesTheScreenAsItWas) {
    EditorSession session;
    std::vector<std::uint8_t> before;
    bool opened = false;
    Script s;
    s.place(4, 1, 0, "m7");  // a cell for the repaint to draw
    s.park()
        .then([&] { before = test_support::surface_snapshot(); })
        .click(menu_label(GetParam()))
        .then([&] { opened = test_support::surface_snapshot() != before; })
        .park();
    session.run(s);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(test_support::surface_snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(Labels, EveryMenu,
                         ::testing::Values(kFileMenu, kEditMenu, kToolsMenu, kFindMenu, kViewMenu,
                                           kHelpMenu));

// 关于 shows the version and the first keys; its OK leaves all as it was.
TEST(MenuBar, AboutShowsTheVersionAndChangesNothing) {
    EditorSession session;
    std::vector<std::uint8_t> before;
    EditorState state_before{};
    Script s;
    s.place(2, 3, 0, "x2");
    s.park().then([&] {
        before = test_support::surface_snapshot();
        state_before.top_row = session.editor_state.top_row;
        state_before.cur_x = session.editor_state.cur_x;
        state_before.cur_y = session.editor_state.cur_y;
        state_before.cell_picked = session.editor_state.cell_picked;
        state_before.clipboard = session.editor_state.clipboard;
    });
    bool version_shown = false;
    s.pick(kHelpMenu, 0).then([&] {
        version_shown = area_shows({201, 151, 449, 185}, [] {
            shell::dialog_frame(200, 150, 450, 250);
            setcolor(YELLOW);
            outtextxy(204, 154, "ABOUT");
            setcolor(BLACK);
            const std::string version = std::string("ladder ") + LADDER_VERSION;
            outtextxy(325 - 4 * static_cast<int>(version.size()), 174, version.c_str());
        });
    });
    s.click_msgbox_ok().park();
    session.run(s);

    EXPECT_TRUE(version_shown);

    EXPECT_TRUE(test_support::surface_snapshot() == before);
    EXPECT_EQ(session.editor_state.top_row, state_before.top_row);
    EXPECT_EQ(session.editor_state.cur_x, state_before.cur_x);
    EXPECT_EQ(session.editor_state.cur_y, state_before.cur_y);
    EXPECT_EQ(session.editor_state.cell_picked, state_before.cell_picked);
    EXPECT_EQ(std::memcmp(&session.editor_state.clipboard, &state_before.clipboard, sizeof(Cell)),
              0);
    EXPECT_EQ(session.grid[2][3].id, kContactNo);
    EXPECT_EQ(row_count(session.editor_state.head.get()), 10);
}

TEST(MenuBar, ASecondClickWithNoPullDownShownRunsTheItemAgain) {
    EditorSession session;
    bool pull_down_gone = false;
    Script s;
    s.place(0, 0, 0, "x0");
    s.click_cell(0, 0).click(tool(kCopy));
    s.pick(kEditMenu, 0);  // insert
    s.then([&] {
        EXPECT_EQ(session.grid[1][0].id, kContactNo);
        EXPECT_EQ(session.grid[2][0].id, kEmptyCell);
        pull_down_gone = scenario::pixel(51, 46) != WHITE;
    });
    s.click_once().park();
    session.run(s);

    EXPECT_TRUE(pull_down_gone);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(session.row_cell(0, x)->id, kContactNo) << x;
    EXPECT_EQ(session.row_cell(0, 3)->id, kEmptyCell);
}

}  // namespace
