// The element parameter dialogs and the message box, driven through the
// palette as a user does; and store_element, which stores a dialog's result.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "platform/graphics.h"
#include "shell/dialogs.h"
#include "shell/editor_state.h"
#include "shell/texts.h"
#include "tests/shell/screen_areas/looks.h"
#include "tests/support/editor_session.h"

using namespace model;
using namespace shell;

namespace {

using scenario::EditorSession;
using scenario::Point;
using scenario::Script;

// Builds scripts of clicks and keystrokes, runs them in an EditorSession and compares the grid,
// the row list and the screen with what they should hold. Value tables feed one test body each,
// for the dialog entries and for the clicks around the message box's OK button. The screen checks
// read the surface the run left behind, so they come before anything that draws a look afresh. The
// last group needs no session: it calls store_element directly on a grid and a state of its own.
enum Button { kContact = 0, kCoil = 8, kBox = 9 };
// The column matters to contacts alone, since a coil or a box lands in column 9 of the picked row.
constexpr int kColumn = 3, kRow = 1;  // the cell picked before the dialog opens

// What the user types into the field (nothing at all when null), and what
// the dialog makes of it on OK.
struct Entry {
    int button;
    const char* typed;
    // Selects the branch of checks; name and parameter below are compared only when this is true.
    bool accepted;
    // Expected in upper case: typed "x1 k5" is stored as name "X1" and parameter "K5", split at
    // the space.
    const char* name;
    const char* parameter;
};

// GoogleTest prints the entry through this when a case fails. A null typed needs its own text,
// because streaming a null char pointer is undefined.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "button " << e.button << " typed \"" << (e.typed ? e.typed : "(nothing)") << '"';
}

class DialogEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(DialogEntry, OkStoresOrRefuses) {
    const Entry& e = GetParam();
    EditorSession session;
    Script script;
    script.click_cell(kColumn, kRow).click_palette(e.button);
    // The null test also guards the std::string, which must not be built from a null pointer. With
    // null the field is never clicked, so OK meets an untouched line.
    if (e.typed != nullptr) script.click_field().type(std::string(e.typed) + "\r");
    script.click_ok();
    session.run(script);

    const bool output = e.button == kCoil || e.button == kBox;
    const Cell& cell = session.grid[output ? 9 : kColumn][kRow];
    // row_cell takes the row first, while the grid is indexed column first.
    const Cell* stored = session.row_cell(kRow, output ? 9 : kColumn);
    // Both branches dereference stored, so a missing row has to end the test here.
    ASSERT_NE(stored, nullptr);
    if (e.accepted) {
        const int id = e.button == kCoil  ? kOutputCoil
                       : e.button == kBox ? kInstructionBox
                                          : kContactNo;
        EXPECT_EQ(cell.id, id);
        EXPECT_STREQ(cell.name, e.name);
        EXPECT_STREQ(cell.parameter, e.parameter);
        EXPECT_EQ(stored->id, id);
        EXPECT_STREQ(stored->name, e.name);
        EXPECT_FALSE(looks::window_open());
        EXPECT_TRUE(looks::status_bar_clear());
        EXPECT_EQ(session.editor_state.cell_picked, 0);
    } else {
        EXPECT_TRUE(looks::window_open());
        // The whole row is swept, not just the target cell, because an accepted coil or box would
        // also have laid wires in front of it.
        for (int x = 0; x < kGridColumns; ++x) EXPECT_EQ(session.grid[x][kRow].id, kEmptyCell);
        EXPECT_EQ(stored->id, kEmptyCell);
        // Copied before status_bar_drawn is called, which resets the surface and would wipe out
        // what the run showed.
        const std::vector<std::uint8_t> status = looks::status_bar_on_screen();
        EXPECT_TRUE(status == looks::status_bar_drawn(shell::text::kBadElementName));
    }
}

// Several entries sit in pairs around a limit: t255 is stored and t256 refused, a name of 9
// characters is stored and one of 10 refused.
INSTANTIATE_TEST_SUITE_P(
    ParameterDialog, DialogEntry,
    ::testing::Values(Entry{kContact, "x378", false, "", ""}, Entry{kCoil, "t256", false, "", ""},
                      Entry{kContact, "x000000001", false, "", ""},     // 10 characters
                      Entry{kContact, "x1 k123456789", false, "", ""},  // parameter of 10
                      Entry{kContact, "d0", false, "", ""},
                      Entry{kContact, nullptr, false, "", ""},              // empty field
                      Entry{kContact, "x00000001", true, "X00000001", ""},  // 9 characters
                      Entry{kCoil, "t255", true, "T255", ""},
                      Entry{kCoil, "t5 k100", true, "T5", "K100"},
                      Entry{kContact, "x1 k5", true, "X1", "K5"}));

// A box takes text that a contact refuses, such as an empty line or x999, but its name and its
// parameter are still held to a length limit.
INSTANTIATE_TEST_SUITE_P(BoxDialog, DialogEntry,
                         ::testing::Values(Entry{kBox, "set y0", true, "SET", "Y0"},
                                           Entry{kBox, "x999", true, "X999", ""},  // not checked
                                           Entry{kBox, nullptr, true, "", ""},
                                           Entry{kBox, "abcdefghij", false, "", ""},
                                           Entry{kBox, "pls m0000000001", false, "", ""}));

// The refusal leaves the dialog open, so the second attempt needs neither a new pick nor another
// palette click.
TEST(ParameterDialog, RefusedNameCanBeCorrected) {
    EditorSession session;
    session.run(Script()
                    .click_cell(kColumn, kRow)
                    .click_palette(kContact)
                    .click_field()
                    .type("x378 k1\r")
                    .click_ok()
                    .click_field()
                    .type("x37\r")
                    .click_ok());
    const Cell& cell = session.grid[kColumn][kRow];
    EXPECT_EQ(cell.id, kContactNo);
    EXPECT_STREQ(cell.name, "X37");
    // The second line replaces the first as a whole: nothing of the refused "k1" survives.
    EXPECT_STREQ(cell.parameter, "");
    EXPECT_TRUE(looks::status_bar_clear());
}

// After a refusal each OK judges the line as it then is: emptied with Esc,
// the box dialog stores an empty box.
TEST(BoxDialog, EmptiedLineAfterARefusalStoresAnEmptyBox) {
    EditorSession session;
    session.run(Script()
                    .click_cell(kColumn, kRow)
                    .click_palette(kBox)
                    .click_field()
                    .type("abcdefghij\r")
                    .click_ok()
                    .click_field()
                    .type("\x1b")
                    .click_ok());
    const Cell& box = session.grid[9][kRow];
    // With both texts empty, the id alone tells a stored empty box from an empty cell.
    EXPECT_EQ(box.id, kInstructionBox);
    EXPECT_STREQ(box.name, "");
    EXPECT_STREQ(box.parameter, "");
}

// Cancel stores nothing but still writes the grid back and redraws it. A
// cell changed behind the dialog's back shows that both happen.
TEST(ParameterDialog, CancelWritesTheGridBackAndRedrawsIt) {
    EditorSession session;
    session.run(Script()
                    .click_cell(2, 3)
                    .click_palette(kContact)
                    .then([&] {
                        // Changes the grid directly and leaves the row list alone, so the contact
                        // can reach the list at (7, 3) only if Cancel writes the grid back.
                        Cell& cell = session.grid[7][3];
                        cell.id = kContactNo;
                        std::snprintf(cell.name, sizeof cell.name, "X9");
                    })
                    .click_field()
                    .type("x1\r")
                    .click_cancel()
                    .park());
    EXPECT_EQ(session.grid[2][3].id, kEmptyCell);
    EXPECT_EQ(session.row_cell(3, 2)->id, kEmptyCell);
    EXPECT_EQ(session.row_cell(3, 7)->id, kContactNo);
    EXPECT_FALSE(looks::window_open());
    EXPECT_TRUE(looks::status_bar_clear());
    EXPECT_EQ(session.editor_state.cell_picked, 0);
    // Redrawn: the new contact's wire, and the picked cell back in the normal look.
    EXPECT_EQ(scenario::pixel(440 + 5, 205 + 17), BLACK);
    EXPECT_TRUE(scenario::all_pixels(141, 206, 199, 239, WHITE));
}

// OK lies over cell (5, 5); placing a coil in row 5 draws a wire there, under
// the cursor. Once the cursor has left, the wire must be whole.
TEST(ParameterDialog, GridRedrawnUnderTheCursorLeavesNoStalePixels) {
    EditorSession session;
    session.run(Script().place(2, 5, kCoil, "y1").park());
    // Row 5 was empty, so the coil's wires run from column 0 to 8 and pass through column 5.
    EXPECT_EQ(session.grid[5][5].id, kHorizontalWire);
    // Cell (5, 5) starts at (320, 275); the wire is the two pixel rows 17 and 18 below its top,
    // checked over the full 60 pixels.
    EXPECT_TRUE(scenario::all_pixels(320, 292, 379, 293, BLACK));
}

// ---------------------------------------------------------------- message box

// Every pixel under the box comes back when it closes.
TEST(MessageBox, RestoresEveryPixelUnderIt) {
    EditorSession session;
    std::vector<std::uint8_t> before, during;
    // Both snapshots compared at the end are taken with the mouse on this same point, so the
    // cursor itself makes no difference between them.
    const Point button0 = scenario::palette_button(kContact);
    session.run(Script()
                    .place(4, 2, kContact, "x4")  // something under the box
                    .move_to(button0)
                    .then([&] { before = test_support::surface_snapshot(); })
                    .click(button0)  // no cell picked: "WARNING"
                    .then([&] { during = test_support::surface_snapshot(); })
                    .click_msgbox_ok()
                    .move_to(button0));
    // Without this check the test would also pass if no box had ever appeared.
    EXPECT_FALSE(during == before);
    EXPECT_TRUE(test_support::surface_snapshot() == before);
}

struct OkClick {
    Point at;
    bool closes;
};

std::ostream& operator<<(std::ostream& out, const OkClick& c) {
    return out << '(' << c.at.x << ", " << c.at.y << ')';
}

class MessageBoxOk : public ::testing::TestWithParam<OkClick> {};

// Only a click strictly inside the OK button's outline closes the box.
TEST_P(MessageBoxOk, ClosesOnlyInsideTheOutline) {
    const OkClick& c = GetParam();
    EditorSession session;
    // No cell is picked, so the palette click opens the box. The offset given with the click
    // points away from the button's middle at x = 325, so it never leads further inside than the
    // point under test.
    session.run(Script().click_palette(kContact).click(c.at, {c.at.x < 325 ? -1 : 1, 0}));
    EXPECT_EQ(looks::window_open(), !c.closes);
}

// The outline runs from (300, 210) to (350, 230). Each side is tried twice: on the line the box
// stays open, one pixel further in it closes.
INSTANTIATE_TEST_SUITE_P(Outline, MessageBoxOk,
                         ::testing::Values(OkClick{{300, 220}, false}, OkClick{{350, 220}, false},
                                           OkClick{{325, 210}, false}, OkClick{{325, 230}, false},
                                           OkClick{{301, 220}, true}, OkClick{{349, 220}, true},
                                           OkClick{{325, 211}, true}, OkClick{{325, 229}, true}));

// ---------------------------------------------------------------- store_element

class FillStr : public ::testing::Test {
  protected:
    Grid grid{};
    EditorState state{};

    void SetUp() override { clear_grid(grid); }
    // Sets the id and the name but leaves the parameter as it was; a name too long for the cell is
    // cut off and still terminated.
    void put(int x, int y, int id, const char* name = "") {
        grid[x][y].id = static_cast<std::int16_t>(id);
        std::snprintf(grid[x][y].name, sizeof grid[x][y].name, "%s", name);
    }
    // Sets the coordinates only; cell_picked keeps its initial value.
    void pick(int x, int y) {
        state.cur_x = static_cast<std::int16_t>(x);
        state.cur_y = static_cast<std::int16_t>(y);
    }
    // Gathers one row from the column-first grid, left to right, so that a single comparison
    // covers all its columns.
    std::vector<int> row_ids(int y) const {
        std::vector<int> ids;
        for (int x = 0; x < kGridColumns; ++x) ids.push_back(grid[x][y].id);
        return ids;
    }
};

// The wires start at the first empty column, 2, and not at the picked column 3; they fill columns
// 2 to 8 with id 11.
TEST_F(FillStr, CoilGoesToColumn9BehindWiresFromTheFirstGap) {
    put(0, 4, kContactNo, "X0");
    put(1, 4, kContactNc, "X1");
    pick(3, 4);
    store_element(kCoil, "Y0", "", grid, &state);
    EXPECT_EQ(row_ids(4), (std::vector<int>{1, 3, 11, 11, 11, 11, 11, 11, 11, 9}));
    EXPECT_STREQ(grid[9][4].name, "Y0");
}

// Column 1 is the first gap, so the linked contact in column 2 becomes a plain wire and loses its
// link, and the vertical link in column 9 gives way to the box.
TEST_F(FillStr, WiresOverwriteWhatStandsAfterTheFirstGap) {
    put(0, 2, kContactNo, "X0");
    put(2, 2, kContactNo + kLinkOffset, "X2");
    put(9, 2, kVerticalLink);
    pick(0, 2);
    store_element(kBox, "SET", "Y0", grid, &state);
    EXPECT_EQ(row_ids(2), (std::vector<int>{1, 11, 11, 11, 11, 11, 11, 11, 11, 10}));
    EXPECT_STREQ(grid[2][2].name, "X2");  // texts stay in a cell turned into a wire
    EXPECT_STREQ(grid[9][2].parameter, "Y0");
}

// Nothing is picked here: the state's initial coordinates already name row 0. Inverters count as
// occupied, so columns 0 to 8 stay as they are.
TEST_F(FillStr, FullRowGetsNoWiresAndAnOldCoilIsReplaced) {
    for (int x = 0; x < 9; ++x) put(x, 0, kPowerInverter);
    put(9, 0, kOutputCoil, "Y1");
    // Gives the old coil a parameter, which put cannot do, so that finding K50 later proves it was
    // replaced.
    std::snprintf(grid[9][0].parameter, sizeof grid[9][0].parameter, "K1");
    store_element(kCoil, "T3", "K50", grid, &state);
    EXPECT_EQ(row_ids(0), (std::vector<int>{12, 12, 12, 12, 12, 12, 12, 12, 12, 9}));
    EXPECT_STREQ(grid[9][0].name, "T3");
    EXPECT_STREQ(grid[9][0].parameter, "K50");
}

// The new id is the button plus 1, and 13 more if the cell held a link of any sort: button 2 on a
// linked contact gives 3 + 13 = 16, while button 7 on a coil gives just 8.
TEST_F(FillStr, ContactKeepsALinkAndReplacesAnyOtherKind) {
    struct Case {
        int before, button, after;
    };
    for (const Case c : {Case{kEmptyCell, 0, 1}, Case{kHorizontalWire, 4, 5},
                         Case{kOutputCoil, 7, 8}, Case{kVerticalLink, 0, 14},
                         Case{kContactFall + kLinkOffset, 2, 16}, Case{kDoubleLink, 6, 20}}) {
        // The cases share one cell; put also empties its name, so the M8 found below comes from
        // the current pass.
        put(5, 5, c.before);
        pick(5, 5);
        store_element(c.button, "M8", "", grid, &state);
        EXPECT_EQ(grid[5][5].id, c.after) << "from " << c.before << " with button " << c.button;
        EXPECT_STREQ(grid[5][5].name, "M8");
    }
}

}  // namespace
