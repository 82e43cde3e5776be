// The Edit and Tools menus: the cell commands of the toolbar, refresh, undo
// and clear all.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

// Drives the Edit and Tools menus through scripted clicks and checks the rows, the clipboard and
// the screen afterwards. Menu entries are chosen by position, so a change in a menu's order
// changes what these tests do. Undo is the thread through most of them: it writes a stored grid
// into whichever ten rows are in view, not into the rows the grid came from. Programs that need
// more than one page are written to a file in the temporary folder first and then opened by the
// script.
class EditToolsMenu : public InTempFolder {};

// Opens `name` from the folder; the file must hold a program.
Script& open_file(Script& s, const char* keys) {
    // pick is used where a dialog follows, so the script itself answers the dialog and then parks
    // the pointer.
    s.pick(kFileMenu, 1);
    return s.enter_name(keys).park();
}

TEST_F(EditToolsMenu, EditCommandsWorkOnTheCursorCellAndTheClipboard) {
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 2, "x1");
    s.click_cell(0, 0);
    s.choose(kEditMenu, 2);  // copy
    s.click_cell(3, 0);
    s.choose(kEditMenu, 3);  // paste
    // Checked here because the insert at the end moves this cell to column 4.
    s.then([&] { EXPECT_STREQ(session.row_cell(0, 3)->name, "X0"); });
    s.click_cell(1, 0);
    s.choose(kEditMenu, 1);  // cut
    // The cut replaces the X0 copied earlier.
    s.then([&] { EXPECT_EQ(session.editor_state.clipboard.id, kContactNc); });
    s.click_cell(0, 0);
    s.choose(kEditMenu, 4);  // delete
    s.click_cell(2, 0);
    // Columns 0 and 1 are empty by now and X0 is in column 3. Inserting at column 2 moves columns
    // 2 and 3 to 3 and 4, which gives empty, empty, X1, empty, X0.
    s.choose(kEditMenu, 0);  // insert the cut X1
    session.run(s);

    std::vector<int> ids;
    for (int x = 0; x < 5; ++x) ids.push_back(session.row_cell(0, x)->id);
    EXPECT_EQ(ids, (std::vector<int>{kEmptyCell, kEmptyCell, kContactNc, kEmptyCell, kContactNo}));
    EXPECT_STREQ(session.row_cell(0, 2)->name, "X1");
    EXPECT_STREQ(session.row_cell(0, 0)->name, "X0");  // delete keeps the text
}

TEST_F(EditToolsMenu, InsertFromTheMenuIntoAFullRowIsRefused) {
    EditorSession session;
    bool box_shown = false;
    Script s;
    // The coil goes to column 9 and wires fill columns 0..8, so the row has no room wherever the
    // cursor stands.
    s.place(0, 4, 8, "y1");
    s.click_cell(6, 4);
    s.pick(kEditMenu, 0)
        .then([&] { box_shown = message_box_shows("ERROR", shell::text::kOperationInvalid); })
        .click_msgbox_ok()
        .park();
    session.run(s);

    EXPECT_TRUE(box_shown);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(session.row_cell(4, x)->id, kHorizontalWire) << x;
    EXPECT_EQ(session.row_cell(4, 9)->id, kOutputCoil);
}

TEST_F(EditToolsMenu, UndoAfterScrollingWritesIntoTheRowsNowInView) {
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    // The delete stores rows 0..9 for undo while they are in view; the page step then brings rows
    // 10..19 into view.
    s.click_cell(0, 0).click(tool(kDelete)).click(tool(kNextPage));
    s.choose(kToolsMenu, 1);
    session.run(s);

    // The deleted contact does not return to row 0. It appears at the same place in the view,
    // which is now row 10.
    EXPECT_EQ(session.row_cell(0, 0)->id, kEmptyCell);
    EXPECT_EQ(session.row_cell(10, 0)->id, kContactNo);
    EXPECT_STREQ(session.row_cell(10, 0)->name, "X0");
}

TEST_F(EditToolsMenu, UndoBeforeAnySnapshotEmptiesTheRowsInView) {
    // Row 12 lies outside the first ten rows, so it shows whether undo touches more than the view.
    write_file("P", file_image({{0, 0, kContactNo, "X0"}, {12, 1, kOutputCoil, "Y1"}}, 13));
    EditorSession session;
    Script s;
    open_file(s, "p");
    s.then([&] { EXPECT_EQ(session.grid[0][0].id, kContactNo); });
    // Opening a file stores no undo grid, so this undo writes an empty one over the rows in view.
    s.choose(kToolsMenu, 1);
    session.run(s);

    EXPECT_EQ(session.grid[0][0].id, kEmptyCell);
    EXPECT_EQ(session.row_cell(0, 0)->id, kEmptyCell);
    EXPECT_EQ(session.row_cell(12, 1)->id, kOutputCoil);  // below the view
}

TEST_F(EditToolsMenu, ClearAllEmptiesOnlyTheRowsInViewAndUndoBringsThemBack) {
    // One contact on each page, both in view row 5, so clearing the wrong page would be noticed.
    write_file("P", file_image({{5, 0, kContactNo, "X1"}, {15, 0, kContactNo, "X2"}}, 20));
    EditorSession session;
    Script s;
    open_file(s, "p");
    s.click(tool(kNextPage));
    s.choose(kToolsMenu, 2);
    // Checked before the undo, which brings row 15 back.
    s.then([&] {
        EXPECT_EQ(session.row_cell(15, 0)->id, kEmptyCell);
        EXPECT_EQ(session.row_cell(5, 0)->id, kContactNo);
    });
    s.choose(kToolsMenu, 1);
    session.run(s);

    EXPECT_EQ(session.row_cell(15, 0)->id, kContactNo);
    EXPECT_STREQ(session.row_cell(15, 0)->name, "X2");
}

TEST_F(EditToolsMenu, RefreshRedrawsTheWholeScreen) {
    EditorSession session;
    std::vector<std::uint8_t> before;
    Script s;
    s.place(2, 2, 0, "x5");
    s.park().then([&] {
        // The picture is taken before the marks are painted, so the refresh has to remove all four
        // to match it.
        before = test_support::surface_snapshot();
        // Marks on the title bar, the palette, the work area and the status bar.
        for (const Point p : {Point{300, 12}, Point{400, 60}, Point{333, 333}, Point{500, 463}})
            putpixel(p.x, p.y, LIGHTRED);
    });
    s.choose(kToolsMenu, 0);
    session.run(s);

    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two whole
    // surfaces.
    EXPECT_TRUE(test_support::surface_snapshot() == before);
}

}  // namespace
