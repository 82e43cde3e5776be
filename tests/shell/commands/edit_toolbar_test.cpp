// The edit toolbar: five editing buttons on the cursor cell and the clipboard
// cell, four view buttons that move the first row in view.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/cell_drawing.h"
#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

// Runs scripted clicks on the edit toolbar against an editor session and checks what they did to
// the program. A Script only collects its steps, and session.run(s) then performs them in order,
// so whatever has to be seen midway goes into a then() step and the checks after run() see the
// final state. Those steps capture the session and local variables by reference, so these must
// live until run() returns. The tests look at two places: the grid, which holds the ten rows in
// view and is indexed column first, and the program's row list, read through row_cell with the row
// first.
std::vector<Cell> grid_cells(const Grid grid) {
    std::vector<Cell> cells;
    for (int y = 0; y < kGridRows; ++y)
        for (int x = 0; x < kGridColumns; ++x) cells.push_back(grid[x][y]);
    return cells;
}

// The sizes are compared first so that memcmp stays inside both arrays. It compares every byte of
// a cell, including what follows the end of a name, which suits cells copied from the same grid.
bool same_cells(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Cell)) == 0;
}

// Collects one row from left to right; the column is the grid's first index.
std::vector<int> row_ids(const Grid grid, int row) {
    std::vector<int> ids;
    for (int x = 0; x < kGridColumns; ++x) ids.push_back(grid[x][row].id);
    return ids;
}

// A coil placed in row 0 fills columns 0..8 with wires: a full row.
Script& full_first_row(Script& s) {
    return s.place(3, 0, 8, "y0");
}

TEST(EditToolbar, InsertIntoAFullRowIsRefusedAndUndoGivesTheSameGrid) {
    EditorSession session;
    std::vector<Cell> before;
    // The two flags start at the value that fails the test, so a then() step that did not run
    // cannot go unnoticed.
    bool box_shown = false;
    bool other_text_shown = true;
    Script s;
    full_first_row(s)
        .click_cell(2, 0)
        .click(tool(kCopy))
        .click_cell(4, 0)
        .then([&] { before = grid_cells(session.grid); })
        .click(tool(kInsert))
        .then([&] {
            box_shown = message_box_shows("ERROR", shell::text::kOperationInvalid);
            // The same title with another text must not match, which shows that the check above
            // depends on the text.
            other_text_shown = message_box_shows("ERROR", shell::text::kSaveError);
        })
        .click_msgbox_ok()
        .then([&] { EXPECT_TRUE(same_cells(grid_cells(session.grid), before)); });
    s.choose(kToolsMenu, 1);  // undo
    session.run(s);

    EXPECT_TRUE(box_shown);
    EXPECT_FALSE(other_text_shown);
    // Nine wires and the coil: the coil was placed with a click on column 3 but sits in column 9.
    EXPECT_EQ(row_ids(session.grid, 0), (std::vector<int>{11, 11, 11, 11, 11, 11, 11, 11, 11, 9}));
    // The step inside the script compared the grid after the refusal; this compares it after the
    // undo.
    EXPECT_TRUE(same_cells(grid_cells(session.grid), before));
    EXPECT_EQ(session.row_cell(0, 9)->id, kOutputCoil);
}

TEST(EditToolbar, InsertPutsTheClipboardCellAtTheCursorAndShiftsTheRow) {
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 0, "x1");
    // The clipboard holds X1 when the insert happens at column 0. X0 and the old X1 each move one
    // column right, which gives X1, X0, X1.
    s.click_cell(1, 0).click(tool(kCopy)).click_cell(0, 0).click(tool(kInsert));
    session.run(s);

    EXPECT_EQ(row_ids(session.grid, 0), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_STREQ(session.row_cell(0, 0)->name, "X1");
    EXPECT_STREQ(session.row_cell(0, 1)->name, "X0");
    EXPECT_STREQ(session.row_cell(0, 2)->name, "X1");
}

TEST(EditToolbar, CutOnALinkedContactLeavesABareLinkAndPastesWithoutIt) {
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    s.click_cell(0, 0).click_palette(12);  // the contact gets a vertical link
    // Checked during the run because the cut that follows changes this cell. A link on a contact
    // is stored as an offset added to the contact's id.
    s.then([&] { EXPECT_EQ(session.grid[0][0].id, kContactNo + kLinkOffset); });
    s.click(tool(kCut)).click_cell(2, 0).click(tool(kPaste));
    session.run(s);

    // The cut splits the cell: the link stays behind as a bare one, and the contact goes to the
    // clipboard without the offset.
    EXPECT_EQ(session.grid[0][0].id, kVerticalLink);
    EXPECT_EQ(session.row_cell(0, 0)->id, kVerticalLink);
    EXPECT_EQ(session.editor_state.clipboard.id, kContactNo);
    EXPECT_EQ(session.row_cell(0, 2)->id, kContactNo);
    EXPECT_STREQ(session.row_cell(0, 2)->name, "X0");
}

TEST(EditToolbar, CopyPastesALinkedContactWithoutItsLink) {
    EditorSession session;
    Script s;
    s.place(1, 0, 0, "x1");
    s.click_cell(1, 0).click_palette(12);
    s.click(tool(kCopy)).click_cell(3, 0).click(tool(kPaste));
    session.run(s);

    // Unlike a cut, a copy leaves the source cell with its link; the offset is dropped only from
    // what is pasted.
    EXPECT_EQ(session.row_cell(0, 1)->id, kContactNo + kLinkOffset);
    EXPECT_EQ(session.row_cell(0, 3)->id, kContactNo);
    EXPECT_STREQ(session.row_cell(0, 3)->name, "X1");
}

TEST(EditToolbar, CopyDoesNotReplaceTheUndoGridOfTheDeleteBeforeIt) {
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 0, "x1");
    s.click_cell(1, 0).click(tool(kDelete));
    s.then([&] { EXPECT_EQ(session.grid[1][0].id, kEmptyCell); });
    // If the copy stored an undo grid of its own, that grid would already lack X1 and the undo
    // below could not bring it back.
    s.click_cell(0, 0).click(tool(kCopy));
    s.choose(kToolsMenu, 1);  // undo
    session.run(s);

    EXPECT_EQ(session.row_cell(0, 1)->id, kContactNo);
    EXPECT_STREQ(session.row_cell(0, 1)->name, "X1");
    // Undo restores the grid but not the clipboard, which still holds the copied X0.
    EXPECT_STREQ(session.editor_state.clipboard.name, "X0");
}

// A view button that does nothing still repaints the work area: a mark
// painted there before the click is gone afterwards.
Script& click_and_see_the_repaint(Script& s, Point button) {
    s.then([] { putpixel(330, 300, LIGHTRED); });
    s.click(button);
    return s.then([] { EXPECT_EQ(scenario::pixel(330, 300), WHITE); });
}

// A sequence of button clicks and the first row in view after each one. Both lists must have the
// same length.
struct ViewMoves {
    const char* name;
    std::vector<Tool> clicks;
    std::vector<int> tabley_after_each;
};

// Makes GoogleTest show the case's name when it prints the parameter.
void PrintTo(const ViewMoves& moves, std::ostream* os) {
    *os << moves.name;
}

class EditToolbarView : public ::testing::TestWithParam<ViewMoves> {};

TEST_P(EditToolbarView, MovesTheFirstRowWithinItsBounds) {
    EditorSession session;
    std::vector<int> seen;
    Script s;
    for (const Tool t : GetParam().clicks) {
        // The loop only queues steps. For each button the repaint is checked first and the first
        // row in view recorded after it.
        click_and_see_the_repaint(s, tool(t));
        s.then([&] { seen.push_back(session.editor_state.top_row); });
    }
    session.run(s);
    EXPECT_EQ(seen, GetParam().tabley_after_each);
}

// A page up from row 3 would lead above row 0 and leaves the view where it is, while from row 10
// it reaches row 0. Single steps up go down to 0 and stay there.
INSTANTIATE_TEST_SUITE_P(
    NewProgram, EditToolbarView,
    ::testing::Values(
        // counted_rows is 10: the next page reaches row 10 and no further.
        ViewMoves{"NextPageTwice", {kNextPage, kNextPage}, {10, 10}},
        ViewMoves{"PreviousPageFromThree", {kDown, kDown, kDown, kPreviousPage}, {1, 2, 3, 3}},
        ViewMoves{
            "UpFromThreeToZero", {kDown, kDown, kDown, kUp, kUp, kUp, kUp}, {1, 2, 3, 2, 1, 0, 0}},
        ViewMoves{"DownStopsAtTheCountedLength", {kNextPage, kDown, kPreviousPage}, {10, 10, 0}}),
    [](const ::testing::TestParamInfo<ViewMoves>& info) { return info.param.name; });

TEST(EditToolbar, DownStepsTwoRowsWhenTheTopRowCarriesALink) {
    EditorSession session;
    std::vector<int> seen;
    Script s;
    s.click_cell(6, 0).click_palette(12);  // a bare link in column 6 of row 0
    for (int i = 0; i < 2; ++i) {
        s.click(tool(kDown));
        s.then([&] { seen.push_back(session.editor_state.top_row); });
    }
    session.run(s);
    // The first click passes over row 1, because row 0 carries the link; the second moves one row,
    // from 2 to 3.
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));  // row 2 carries no link
}

TEST(EditToolbar, PlacingAnElementOnTheNextPageMakesTheListTwentyRowsLong) {
    EditorSession session;
    Script s;
    s.click(tool(kNextPage));
    // Scrolling alone adds no rows: the view starts at row 10 while the list still ends at row 9.
    s.then([&] { EXPECT_EQ(row_count(session.editor_state.head.get()), 10); });
    // Row 0 of the view is list row 10 here, so the placed contact makes the list grow by a page.
    s.place(0, 0, 0, "x5");
    session.run(s);

    EXPECT_EQ(session.editor_state.top_row, 10);
    EXPECT_EQ(row_count(session.editor_state.head.get()), 20);
    // The lines below follow this pointer, so the test stops here if the row does not exist.
    ASSERT_NE(session.row_cell(10, 0), nullptr);
    EXPECT_EQ(session.row_cell(10, 0)->id, kContactNo);
    EXPECT_STREQ(session.row_cell(10, 0)->name, "X5");
}

}  // namespace
