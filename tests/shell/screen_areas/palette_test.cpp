// The element palette: placing contacts, coils, wires, inverters and links
// with the mouse, the row allowance, and the refusals.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/graphics.h"
#include "shell/editor_state.h"
#include "shell/texts.h"
#include "tests/shell/screen_areas/looks.h"
#include "tests/support/editor_session.h"

using namespace model;
using namespace shell;

namespace {

using scenario::EditorSession;
using scenario::Script;

enum Button {
    kContact = 0,
    kParallel = 1,
    kClosed = 2,
    kCoil = 8,
    kBox = 9,
    kWire = 10,
    kInverter = 11,
    kLink = 12,
    kUnlink = 13
};

void expect_cell(const Cell& cell, int id, const char* name) {
    EXPECT_EQ(cell.id, id);
    EXPECT_STREQ(cell.name, name);
}

// The grid row and its row in the list hold the same.
void expect_row_stored(const EditorSession& s, int row) {
    for (int x = 0; x < kGridColumns; ++x) {
        const Cell* stored = s.row_cell(row, x);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->id, s.grid[x][row].id) << "column " << x;
        EXPECT_STREQ(stored->name, s.grid[x][row].name) << "column " << x;
    }
}

TEST(Palette, WholeRungWithParallelContactWiresAndCoil) {
    EditorSession session;
    session.run(Script()
                    .place(0, 0, kContact, "x0")
                    .place(1, 0, kClosed, "x1")
                    .place(0, 1, kParallel, "y0")
                    .click_cell(2, 0)
                    .click_palette(kWire)
                    .place(5, 0, kCoil, "y0")
                    .park());
    const Grid& g = session.grid;
    expect_cell(g[0][0], kContactNo, "X0");
    expect_cell(g[1][0], kContactNc, "X1");
    for (int x = 2; x <= 8; ++x) EXPECT_EQ(g[x][0].id, kHorizontalWire) << "column " << x;
    expect_cell(g[9][0], kOutputCoil, "Y0");
    expect_cell(g[0][1], kContactNoParallel, "Y0");
    for (int x = 1; x < kGridColumns; ++x) EXPECT_EQ(g[x][1].id, kEmptyCell);
    expect_row_stored(session, 0);
    expect_row_stored(session, 1);
    EXPECT_EQ(session.editor_state.cell_picked, 0);
    EXPECT_TRUE(looks::status_bar_clear());
    // The coil's parentheses and the wires in front of it are on the screen.
    EXPECT_EQ(scenario::pixel(20 + 60 * 5 + 30, 117), BLACK);
    EXPECT_EQ(scenario::pixel(20 + 60 * 9 + 5, 117), BLACK);
}

// Wires, inverters and links open one more row with every accepted action
// after the first; rows 0 and 1 are open at start.
TEST(Palette, RowAllowanceOpensTheNextRowWithEachAcceptedLine) {
    EditorSession session;
    const EditorState& s = session.editor_state;
    looks::BoxText refused;
    std::vector<int> enabley_after;
    Script script;
    script.click_cell(0, 2)
        .click_palette(kWire)
        .then([&] { refused = looks::box_text_on_screen(); })
        .click_msgbox_ok();
    script.then([&] { enabley_after.push_back(s.line_row_limit); });
    // One line on each row 0..8, alternately a wire and an inverter.
    for (int row = 0; row <= 8; ++row) {
        if (row == 2) {
            // Two accepted so far: row 3 is still closed, row 2 is open.
            script.click_cell(4, 3).click_palette(kWire).click_msgbox_ok();
            script.then([&] { EXPECT_EQ(session.grid[4][3].id, kEmptyCell); });
        }
        script.click_cell(row, row).click_palette(row % 2 == 0 ? kWire : kInverter);
        script.then([&] { enabley_after.push_back(s.line_row_limit); });
    }
    // On view row 9 a link cannot be laid, but the allowance counts it.
    script.click_cell(0, 9).click_palette(kLink);
    session.run(script);

    EXPECT_TRUE(refused ==
                looks::box_text_drawn("notice", shell::text::kInvalidOperation.gb2312, 4));
    EXPECT_EQ(enabley_after, (std::vector<int>{2, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int row = 0; row <= 8; ++row)
        EXPECT_EQ(session.grid[row][row].id, row % 2 == 0 ? kHorizontalWire : kPowerInverter)
            << row;
    EXPECT_EQ(session.grid[0][9].id, kEmptyCell);
    EXPECT_EQ(s.lines_laid, 10);
    EXPECT_EQ(s.line_row_limit, 11);
    expect_row_stored(session, 8);
}

// The allowance counts rows of the program, not of the view: top_row + cur_y.
TEST(Palette, RowAllowanceFollowsTheViewsFirstRow) {
    EditorSession session;
    const EditorState& s = session.editor_state;
    looks::BoxText refused;
    int tabley_paged = -1;
    session.run(Script()
                    .click_cell(0, 0)
                    .click(scenario::tool(scenario::kNextPage))
                    .then([&] { tabley_paged = s.top_row; })
                    .click_cell(0, 0)
                    .click_palette(kWire)  // program row 10
                    .then([&] { refused = looks::box_text_on_screen(); })
                    .click_msgbox_ok()
                    .click(scenario::tool(scenario::kPreviousPage))
                    .click(scenario::tool(scenario::kDown))
                    .click_cell(3, 1)
                    .click_palette(kWire)  // program row 2: refused
                    .click_msgbox_ok()
                    .click_cell(3, 0)
                    .click_palette(kWire));  // program row 1: accepted
    EXPECT_EQ(tabley_paged, 10);
    EXPECT_TRUE(refused ==
                looks::box_text_drawn("notice", shell::text::kInvalidOperation.gb2312, 4));
    EXPECT_EQ(s.top_row, 1);
    EXPECT_EQ(session.grid[3][1].id, kEmptyCell);
    EXPECT_EQ(session.grid[3][0].id, kHorizontalWire);
    EXPECT_EQ(session.row_cell(1, 3)->id, kHorizontalWire);
    EXPECT_EQ(session.row_cell(0, 3)->id, kEmptyCell);
    EXPECT_EQ(s.lines_laid, 1);
    EXPECT_EQ(s.line_row_limit, 3);  // line_row_limit - top_row - lines_laid was 1
}

struct Refusal {
    int button;
    const char* caption;
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) {
    return out << "button " << r.button;
}

class WithoutSelection : public ::testing::TestWithParam<Refusal> {};

TEST_P(WithoutSelection, ButtonShowsItsMessageAndChangesNothing) {
    const Refusal& r = GetParam();
    EditorSession session;
    looks::BoxText shown;
    bool open_after_ok = true;
    session.run(Script()
                    .click_palette(r.button)
                    .then([&] { shown = looks::box_text_on_screen(); })
                    .click_msgbox_ok()
                    .then([&] { open_after_ok = looks::window_open(); }));
    EXPECT_FALSE(open_after_ok);
    EXPECT_EQ(session.editor_state.cell_picked, 0);
    EXPECT_EQ(session.editor_state.lines_laid, 0);
    EXPECT_EQ(session.editor_state.line_row_limit, 2);
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = 0; y < kGridRows; ++y) EXPECT_EQ(session.grid[x][y].id, kEmptyCell);
    EXPECT_TRUE(shown ==
                looks::box_text_drawn(r.caption, shell::text::kInvalidOperation.gb2312, 4));
}

INSTANTIATE_TEST_SUITE_P(Buttons, WithoutSelection,
                         ::testing::Values(Refusal{kContact, "WARNING"}, Refusal{7, "WARNING"},
                                           Refusal{kCoil, "WARNING"}, Refusal{kBox, "WARNING"},
                                           Refusal{kWire, "notice"}, Refusal{kInverter, "notice"},
                                           Refusal{kLink, "notice"}, Refusal{kUnlink, "notice"}));

TEST(Palette, LinkAddedDoubledAndRemoved) {
    EditorSession session;
    std::vector<int> ids;
    std::vector<std::uint8_t> link_pixel;  // on the cell's left edge, half way down the link
    const auto look = [&] {
        ids.push_back(session.grid[2][0].id);
        link_pixel.push_back(scenario::pixel(140, 135));
    };
    Script script;
    script.click_cell(2, 0);
    for (int button : {kLink, kLink, kLink, kUnlink, kUnlink, kUnlink})
        script.click_palette(button).then(look);
    session.run(script);
    EXPECT_EQ(ids, (std::vector<int>{kVerticalLink, kDoubleLink, kDoubleLink, kVerticalLink,
                                     kEmptyCell, kEmptyCell}));
    EXPECT_EQ(link_pixel,
              (std::vector<std::uint8_t>{BLACK, BLACK, BLACK, BLACK, LIGHTGRAY, LIGHTGRAY}));
    EXPECT_EQ(session.row_cell(0, 2)->id, kEmptyCell);
}

TEST(Palette, LinkOnAContactAndAContactOnALink) {
    EditorSession session;
    std::vector<int> ids;
    session.run(Script()
                    .place(4, 1, kContact, "x5")
                    .click_cell(4, 1)
                    .click_palette(kLink)
                    .then([&] { ids.push_back(session.grid[4][1].id); })
                    .click_palette(kLink)
                    .then([&] { ids.push_back(session.grid[4][1].id); })
                    .click_palette(kUnlink)
                    .then([&] { ids.push_back(session.grid[4][1].id); })
                    .click_cell(6, 0)
                    .click_palette(kLink)
                    .click_palette(kClosed)
                    .click_field()
                    .type("m7\r")
                    .click_ok());
    EXPECT_EQ(ids,
              (std::vector<int>{kContactNo + kLinkOffset, kContactNo + kLinkOffset, kContactNo}));
    EXPECT_STREQ(session.grid[4][1].name, "X5");
    expect_cell(session.grid[6][0], kContactNc + kLinkOffset, "M7");
    EXPECT_EQ(session.row_cell(0, 6)->id, kContactNc + kLinkOffset);
}

// A cell whose id no element has (read from a damaged file) is an empty
// cell to the palette: no link to remove, a link laid on it is a bare link,
// a contact placed on it carries none, and a coil's wires start there.
TEST(Palette, ACellOfAnIdNoElementHasIsEmpty) {
    EditorSession session;
    std::vector<int> ids;
    const auto look = [&] { ids.push_back(session.grid[2][0].id); };
    session.run(Script()
                    .then([&] {
                        session.grid[2][0].id = 27;
                        session.grid[4][0].id = 40;
                        session.grid[0][1].id = kContactNo;
                        session.grid[1][1].id = -1;
                    })
                    .click_cell(2, 0)
                    .click_palette(kUnlink)
                    .then(look)
                    .click_palette(kLink)
                    .then(look)
                    .place(4, 0, kContact, "x4")
                    .place(5, 1, kCoil, "y1"));
    EXPECT_EQ(ids, (std::vector<int>{27, kVerticalLink}));
    expect_cell(session.grid[4][0], kContactNo, "X4");
    for (int x = 1; x <= 8; ++x)
        EXPECT_EQ(session.grid[x][1].id, kHorizontalWire) << "column " << x;
    expect_cell(session.grid[9][1], kOutputCoil, "Y1");
}

TEST(Palette, WireDropsALinkAndInverterKeepsTheContactsText) {
    EditorSession session;
    session.run(Script()
                    .place(1, 0, kContact, "x3 k2")
                    .click_cell(1, 0)
                    .click_palette(kInverter)
                    .click_cell(3, 0)
                    .click_palette(kLink)
                    .click_palette(kWire));
    const Cell& inverter = session.grid[1][0];
    EXPECT_EQ(inverter.id, kPowerInverter);
    EXPECT_STREQ(inverter.name, "X3");
    EXPECT_STREQ(inverter.parameter, "K2");
    EXPECT_EQ(session.grid[3][0].id, kHorizontalWire);
}

// The undo copy is taken by contact, coil, box and link-removal clicks even
// when they are refused, by wire, inverter and link clicks only when accepted.
TEST(Palette, UndoCopyIsTakenBeforeEachAction) {
    EditorSession session;
    std::vector<int> undo_ids;  // of cell (0, 0) in the undo copy
    const auto look = [&] { undo_ids.push_back(session.editor_state.undo_grid[0][0].id); };
    session.run(Script()
                    .place(0, 0, kContact, "x0")
                    .then(look)            // taken just before the contact: empty
                    .click_palette(kWire)  // no selection: refused, no copy
                    .click_msgbox_ok()
                    .then(look)
                    .click_palette(kContact)  // no selection: refused, copy taken
                    .click_msgbox_ok()
                    .then(look)
                    .click_cell(0, 0)
                    .click_palette(kInverter)  // accepted: copy of the contact
                    .then(look));
    EXPECT_EQ(undo_ids, (std::vector<int>{kEmptyCell, kEmptyCell, kContactNo, kContactNo}));
    EXPECT_EQ(session.grid[0][0].id, kPowerInverter);
}

// A button's three rightmost pixels already count as the next button.
TEST(Palette, RightEdgeOfAButtonIsTheNextButton) {
    EditorSession session;
    session.run(
        Script().click_cell(0, 1).click({40, 55}, {-1, 0}).click_field().type("x2\r").click_ok());
    EXPECT_EQ(session.grid[0][1].id, kContactNoParallel);
}

TEST(Palette, RightOfTheLastButtonNothingHappens) {
    for (const int x : {489, 492, 560, 630}) {
        SCOPED_TRACE(x);
        EditorSession session;
        std::vector<std::uint8_t> before;
        session.run(Script()
                        .click_cell(0, 0)
                        .move_to({x, 55}, {-1, 0})
                        .then([&] { before = test_support::surface_snapshot(); })
                        .click({x, 55}, {-1, 0}));
        EXPECT_TRUE(test_support::surface_snapshot() == before);
        EXPECT_EQ(session.editor_state.cell_picked, 1);
        EXPECT_EQ(session.editor_state.lines_laid, 0);
    }
}

}  // namespace
