// The Find menu: to the top, to the bottom, and the element search.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

class FindMenu : public InTempFolder {};

// Types `keys` into the find dialog, or cancels it when there are none.
Script& find(Script& s, const char* keys) {
    s.pick(kFindMenu, 2).then([] {
        EXPECT_TRUE(name_dialog_shows(shell::text::kFindWhat, shell::text::kElementName));
    });
    if (keys == nullptr) return s.click(kNameCancel).park();
    return s.enter_name(keys).park();
}

TEST_F(FindMenu, FindBringsTheFirstCellOfThatNameIntoView) {
    EditorSession session;
    Script s;
    s.click(tool(kNextPage));
    s.place(4, 5, 0, "x7");  // list row 15
    s.click(tool(kPreviousPage));
    find(s, "x7");
    session.run(s);

    EXPECT_STREQ(session.editor_state.search_text, "X7");
    EXPECT_EQ(session.editor_state.top_row, 15);
    EXPECT_EQ(session.editor_state.cur_x, 4);
    EXPECT_EQ(session.editor_state.cur_y, 0);
    EXPECT_STREQ(session.grid[4][0].name, "X7");
}

TEST_F(FindMenu, FindOfANameNoCellCarriesLeavesTheViewAndTheCursor) {
    EditorSession session;
    Script s;
    s.place(1, 1, 0, "x7");
    s.click(tool(kNextPage)).click_cell(2, 3);
    find(s, "y9");
    session.run(s);

    EXPECT_STREQ(session.editor_state.search_text, "Y9");
    EXPECT_EQ(session.editor_state.top_row, 10);
    EXPECT_EQ(session.editor_state.cur_x, 2);
    EXPECT_EQ(session.editor_state.cur_y, 3);
}

TEST_F(FindMenu, FindAfterCancelMatchesTheFirstCellWithNoName) {
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    s.click(tool(kNextPage));
    find(s, nullptr);
    session.run(s);

    EXPECT_STREQ(session.editor_state.search_text, "");
    EXPECT_EQ(session.editor_state.top_row, 0);
    EXPECT_EQ(session.editor_state.cur_x, 1);  // (0, 0) is named X0
    EXPECT_EQ(session.editor_state.cur_y, 0);
}

TEST_F(FindMenu, AHitInTheLastRowsOfAFullListMovesTheCursorOntoIt) {
    write_file("FULL", file_image({{32765, 3, kContactNo, "X9"}}, kMaxRows));
    EditorSession session;
    Script s;
    s.pick(kFileMenu, 1);
    s.enter_name("full").park();
    find(s, "x9");
    session.run(s);

    EXPECT_EQ(session.editor_state.top_row, 32758);  // rows 32758..32767 in view
    EXPECT_EQ(session.editor_state.cur_x, 3);
    EXPECT_EQ(session.editor_state.cur_y, 7);
    EXPECT_STREQ(session.grid[3][7].name, "X9");
}

// A program of `rows` empty rows, opened from a file, then shown from its
// bottom; the view buttons then move within the recounted length.
struct Bottom {
    const char* name;
    int rows;
    int top_row;       // after to-bottom
    int counted_rows;  // after to-bottom
    Tool then_click;
    int tabley_after;
};

void PrintTo(const Bottom& b, std::ostream* os) {
    *os << b.name;
}

class FindBottom : public InTempFolder, public ::testing::WithParamInterface<Bottom> {};

TEST_P(FindBottom, ShowsTheLastTenRowsOrRowZero) {
    const Bottom& b = GetParam();
    write_file("ROWS", file_image({}, b.rows));
    EditorSession session;
    Script s;
    s.pick(kFileMenu, 1);
    s.enter_name("rows").park();
    s.choose(kFindMenu, 1);
    s.then([&] {
        EXPECT_EQ(session.editor_state.top_row, b.top_row);
        EXPECT_EQ(session.editor_state.counted_rows, b.counted_rows);
    });
    s.click(tool(b.then_click));
    session.run(s);
    EXPECT_EQ(session.editor_state.top_row, b.tabley_after);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, FindBottom,
    ::testing::Values(Bottom{"TenRows", 10, 0, 10, kNextPage, 10},
                      Bottom{"ShorterThanAView", 3, 0, 3, kUp, 0},
                      Bottom{"TwentyFiveRows", 25, 15, 25, kDown, 16},
                      // 32768 rows: the count is held at 32767, the view ends at row 32767.
                      Bottom{"EveryRowNumberAtTheEnd", kMaxRows, 32758, 32767, kDown, 32758},
                      Bottom{"EveryRowNumberThenNextPage", kMaxRows, 32758, 32767, kNextPage,
                             32758},
                      Bottom{"EveryRowNumberThenUp", kMaxRows, 32758, 32767, kUp, 32757}),
    [](const ::testing::TestParamInfo<Bottom>& info) { return info.param.name; });

TEST_F(FindMenu, ToTopShowsRowZeroAgain) {
    EditorSession session;
    Script s;
    s.click(tool(kNextPage));
    s.place(0, 0, 0, "x3");  // list row 10
    s.choose(kFindMenu, 0);
    session.run(s);

    EXPECT_EQ(session.editor_state.top_row, 0);
    EXPECT_EQ(session.grid[0][0].id, kEmptyCell);
    EXPECT_EQ(session.row_cell(10, 0)->id, kContactNo);
}

}  // namespace
