// The cells of the work area: every kind's symbol, names and parameters, the
// side lines, the vertical link, the two looks, erase_link_line and draw_grid.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shell/cell_drawing.h"
#include "shell/start_screens.h"
#include "tests/shell/drawing/surface_probe.h"

using namespace model;
using namespace shell;

namespace {

using probe::Box;
using probe::ink_box;
using probe::inside;
using probe::pixel;

Cell cell(int id, const char* name = "", const char* parameter = "") {
    Cell c{};
    c.id = static_cast<std::int16_t>(id);
    std::snprintf(c.name, sizeof c.name, "%s", name);
    std::snprintf(c.parameter, sizeof c.parameter, "%s", parameter);
    return c;
}

struct Look {
    const char* what;
    void (*draw)(int, int, const Cell&);
    int fill, ink;
};
const Look kNormal{"Draw_Et", draw_normal_cell, WHITE, BLACK};
const Look kSelected{"Draw_Et_S", draw_selected_cell, BLUE, YELLOW};
const Look kLooks[] = {kNormal, kSelected};

int L_of(int x) {
    return 60 * x + 20;
}
int T_of(int y) {
    return 35 * y + 100;
}
Box interior(int x, int y) {
    return {L_of(x) + 1, T_of(y) + 1, L_of(x) + 59, T_of(y) + 34};
}

bool all_of(int colour, Box area) {
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (pixel(x, y) != colour) return false;
    return true;
}

// Pixels outside `except` that differ between two snapshots.
int changed_outside(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                    Box except) {
    int changed = 0;
    for (int i = 0; i < platform::kWidth * platform::kHeight; ++i)
        if (a[i] != b[i] && !inside({i % 640, i / 640, i % 640, i / 640}, except)) ++changed;
    return changed;
}

// Every cell test draws on the editing screen, as the editor does.
class Cells : public probe::Screen {
  protected:
    void SetUp() override {
        probe::Screen::SetUp();
        draw_editing_screen();
    }
};

TEST_F(Cells, EmptyCellRefillsTheInteriorAndLeavesTheGridLines) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.what);
        draw_selected_cell(0, 0, cell(kContactNo, "X0"));  // something to paint over
        const auto before = test_support::surface_snapshot();
        look.draw(0, 0, cell(kEmptyCell));
        EXPECT_TRUE(all_of(look.fill, {21, 101, 79, 134}));
        EXPECT_EQ(changed_outside(before, test_support::surface_snapshot(), {21, 101, 79, 134}), 0);
    }
}

// Cell (3, 2): L 200, T 170, middle 230; the wire on rows 187 and 188.
TEST_F(Cells, NormallyOpenContactHasItsWireGapBarsAndName) {
    struct {
        const Look& look;
        int name_x, name_y;
    } cases[] = {{kNormal, 212, 172}, {kSelected, 210, 173}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look.what);
        c.look.draw(3, 2, cell(kContactNo, "X000"));
        EXPECT_EQ(pixel(200, 187), c.look.ink);
        EXPECT_EQ(pixel(226, 188), c.look.ink);
        EXPECT_EQ(pixel(260, 188), c.look.ink);
        for (int x = 228; x <= 232; ++x) {
            EXPECT_EQ(pixel(x, 187), c.look.fill) << x;
            EXPECT_EQ(pixel(x, 188), c.look.fill) << x;
        }
        for (int y = 177; y <= 197; ++y) {
            EXPECT_EQ(pixel(227, y), c.look.ink) << y;
            EXPECT_EQ(pixel(233, y), c.look.ink) << y;
        }
        EXPECT_EQ(pixel(227, 198), c.look.fill);  // above y 177 the name may cover the bars' column
        EXPECT_EQ(pixel(233, 198), c.look.fill);
        EXPECT_EQ(pixel(200, 186), LIGHTGRAY);  // the wire is two pixels thick
        EXPECT_EQ(pixel(200, 189), LIGHTGRAY);
        // Above the bars only the name inks; "X" inks its top-left pixel.
        const auto name = ink_box(c.look.ink, {201, 171, 259, 176});
        ASSERT_TRUE(name);
        EXPECT_EQ(name->left, c.name_x);
        EXPECT_EQ(name->top, c.name_y);
        EXPECT_EQ(pixel(c.name_x, c.name_y), c.look.ink);
    }
}

// The name sits at (L + 12, T + 2) in every kind that has one, in both looks,
// except the selected normally-open contact.
TEST_F(Cells, NamesSitAtTheSameAnchorInEveryKind) {
    for (const Look& look : kLooks)
        for (int id = 1; id <= 10; ++id)
            for (int linked : {0, kLinkOffset}) {
                SCOPED_TRACE(std::string(look.what) + " id " + std::to_string(id + linked));
                look.draw(4, 3, cell(id + linked, "X7", "K1"));
                const bool shifted = &look == &kLooks[1] && id == kContactNo;
                const auto name = ink_box(look.ink, {261, 206, 319, 208});
                ASSERT_TRUE(name);
                EXPECT_EQ(name->left, shifted ? 270 : 272);
                EXPECT_EQ(name->top, shifted ? 208 : 207);
            }
}

// Coils and boxes write the parameter at (L + 12, B - 10); column 9 is theirs.
TEST_F(Cells, OutputsWriteTheirParameterUnderTheWire) {
    for (const Look& look : kLooks)
        for (int id : {kOutputCoil, kInstructionBox}) {
            SCOPED_TRACE(std::string(look.what) + " id " + std::to_string(id));
            look.draw(9, 6, cell(id, "Y0", "K10"));  // L 560, T 310, B 345
            const auto parameter = ink_box(look.ink, {570, 333, 610, 344});
            ASSERT_TRUE(parameter);
            EXPECT_EQ(parameter->left, 572);
            EXPECT_EQ(parameter->top, 335);
            EXPECT_TRUE(inside(*parameter, {572, 335, 572 + 24 - 1, 342}));
        }
}

struct Point {
    int dx, dy;  // from the cell's top-left corner (L, T)
};
struct Symbol {
    int kind;
    std::vector<Point> ink, fill;
};

// Points that tell each symbol apart; the middle column is dx 30, the wire
// rows dy 17 and 18, the right edge dx 60.
const Symbol kSymbols[] = {
    {1,
     {{0, 17}, {27, 18}, {60, 17}, {27, 7}, {27, 27}, {33, 7}, {33, 27}},
     {{28, 17}, {32, 18}, {27, 6}, {27, 28}, {30, 12}, {0, -5}}},
    {2,
     {{0, 17}, {27, 18}, {60, 17}, {27, 7}, {33, 27}, {0, -17}, {60, -17}, {0, -5}, {60, 5}},
     {{28, 17}, {32, 18}, {30, 12}}},
    {3,
     {{0, 17}, {60, 18}, {27, 7}, {33, 27}, {20, 27}, {25, 22}, {30, 17}, {35, 12}, {40, 7}},
     {{28, 17}, {32, 18}, {20, 7}, {40, 27}, {0, -5}}},
    {4,
     {{0, 17}, {27, 7}, {33, 27}, {20, 27}, {30, 17}, {40, 7}, {0, -17}, {60, -17}},
     {{28, 17}, {32, 18}, {20, 7}, {40, 27}}},
    {5,
     {{0, 17},
      {25, 18},
      {35, 17},
      {60, 18},
      {25, 7},
      {25, 27},
      {35, 7},
      {35, 27},
      {30, 9},
      {30, 25},
      {25, 12},
      {35, 12}},
     {{26, 17}, {34, 18}, {30, 8}, {30, 26}, {28, 23}, {32, 23}, {0, -5}}},
    {6,
     {{0, 17},
      {25, 18},
      {35, 17},
      {25, 7},
      {35, 27},
      {30, 9},
      {30, 25},
      {25, 12},
      {35, 12},
      {0, -17},
      {60, -17}},
     {{26, 17}, {34, 18}, {28, 23}, {32, 23}}},
    {7,
     {{0, 17},
      {25, 18},
      {35, 17},
      {60, 18},
      {25, 7},
      {25, 27},
      {35, 7},
      {35, 27},
      {30, 9},
      {30, 25},
      {25, 22},
      {35, 22}},
     {{26, 17}, {34, 18}, {30, 8}, {30, 26}, {28, 11}, {32, 11}, {0, -5}}},
    {8,
     {{0, 17},
      {25, 18},
      {35, 17},
      {25, 7},
      {35, 27},
      {30, 9},
      {30, 25},
      {25, 22},
      {35, 22},
      {0, -17},
      {60, -17}},
     {{26, 17}, {34, 18}, {28, 11}, {32, 11}}},
    {9,
     {{0, 17}, {5, 17}, {0, 18}, {5, 18}, {55, 17}, {60, 17}, {55, 18}, {60, 18}},
     {{10, 17}, {30, 17}, {50, 18}, {0, -5}}},
    {10,
     {{0, 17},
      {5, 18},
      {55, 17},
      {60, 18},
      {5, 7},
      {5, 17},
      {5, 27},
      {55, 7},
      {55, 27},
      {7, 7},
      {53, 7},
      {7, 27},
      {53, 27}},
     {{8, 7}, {52, 27}, {6, 17}, {30, 17}, {54, 18}, {30, 7}}},
    {11,
     {{0, 17}, {30, 17}, {60, 17}, {0, 18}, {30, 18}, {60, 18}},
     {{30, 16}, {30, 19}, {30, 7}, {0, -5}}},
    {12, {{0, 17}, {60, 18}, {25, 22}, {30, 17}, {35, 12}}, {{25, 12}, {35, 22}, {30, 19}}},
};

// Cell (4, 3): L 260, T 205, so dy -17 reaches the wire of the row above.
// The same symbol is drawn with and without a link; the link is black in
// both looks and runs down the left edge from dy 17 to dy 52, where a symbol's
// wire (drawn after it) may cover its top.
TEST_F(Cells, EverySymbolInBothLooksWithAndWithoutLink) {
    for (const Look& look : kLooks)
        for (const Symbol& symbol : kSymbols)
            for (int linked : {0, kLinkOffset}) {
                const int id = symbol.kind + linked;
                SCOPED_TRACE(std::string(look.what) + " id " + std::to_string(id));
                draw_editing_screen();
                look.draw(4, 3, cell(id));
                for (const Point& p : symbol.ink)
                    EXPECT_EQ(pixel(260 + p.dx, 205 + p.dy), look.ink) << p.dx << ", " << p.dy;
                for (const Point& p : symbol.fill) {
                    const bool on_edge = p.dx == 0 || p.dx == 60;
                    const int want = on_edge ? LIGHTGRAY : look.fill;
                    EXPECT_EQ(pixel(260 + p.dx, 205 + p.dy), want) << p.dx << ", " << p.dy;
                }
                for (int dy = 19; dy <= 52; ++dy)
                    EXPECT_EQ(pixel(260, 205 + dy), linked ? BLACK : LIGHTGRAY) << dy;
                EXPECT_EQ(pixel(260, 205 + 53), LIGHTGRAY);
            }
}

// The parentheses of the coil: an arc on each side and nothing between them.
TEST_F(Cells, CoilIsTwoArcsAroundAnEmptyMiddle) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.what);
        look.draw(9, 2, cell(kOutputCoil));  // L 560, R 620, T 170; centre (590, 187)
        EXPECT_TRUE(all_of(look.fill, {570, 171, 610, 204}));
        // Each arc ends 30 degrees above and below the wire, near (M -/+ 21.7, T + 17 -/+ 12.5).
        for (Box end : {Box{566, 173, 570, 176}, Box{566, 198, 570, 201}, Box{610, 173, 614, 176},
                        Box{610, 198, 614, 201}})
            EXPECT_TRUE(ink_box(look.ink, end)) << end.left << ", " << end.top;
        // Halfway, at 165 and 15 degrees, the arcs pass x M -/+ 24.
        for (Box side : {Box{565, 180, 567, 182}, Box{613, 180, 615, 182}})
            EXPECT_TRUE(ink_box(look.ink, side)) << side.left << ", " << side.top;
        EXPECT_FALSE(ink_box(look.ink, {561, 171, 564, 185}));  // nothing left of the arc
    }
}

// Side lines climb to the wire of the row above, but never above the work area.
TEST_F(Cells, SideLinesOfParallelContactsStartAtTheRowAbovesWire) {
    for (const Look& look : kLooks)
        for (int id :
             {kContactNoParallel, kContactNcParallel, kContactFallParallel, kContactRiseParallel})
            for (auto [row, start] : {std::pair{0, 100}, std::pair{5, 258}}) {
                SCOPED_TRACE(std::string(look.what) + " id " + std::to_string(id) + " row " +
                             std::to_string(row));
                draw_editing_screen();
                const auto before = test_support::surface_snapshot();
                look.draw(3, row, cell(id));
                for (int x : {200, 260}) {
                    for (int y = start; y <= T_of(row) + 17; ++y)
                        EXPECT_EQ(pixel(x, y), look.ink) << x << ", " << y;
                    EXPECT_EQ(pixel(x, start - 1), before[(start - 1) * 640 + x]) << x;
                }
            }
}

TEST_F(Cells, LinkedContactInCellTwoFour) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.what);
        draw_editing_screen();
        look.draw(2, 4, cell(kContactNo + kLinkOffset, "X1"));  // L 140, T 240
        for (int y = 259; y <= 292; ++y) EXPECT_EQ(pixel(140, y), BLACK) << y;
        EXPECT_EQ(pixel(140, 257), look.ink);  // the wire covers the link's top
        EXPECT_EQ(pixel(140, 256), LIGHTGRAY);
        EXPECT_EQ(pixel(140, 293), LIGHTGRAY);
        EXPECT_EQ(pixel(167, 247), look.ink);  // the contact's bars
        EXPECT_EQ(pixel(173, 267), look.ink);
        EXPECT_EQ(getcolor(), look.ink);  // back to the ink after the link
    }
}

// Id 26 (double link) has no symbol; id 13 has the empty cell's.
TEST_F(Cells, LinkWithoutSymbolDrawsOnlyTheLink) {
    for (const Look& look : kLooks)
        for (int id : {kDoubleLink, kVerticalLink}) {
            SCOPED_TRACE(std::string(look.what) + " id " + std::to_string(id));
            draw_editing_screen();
            const auto before = test_support::surface_snapshot();
            look.draw(4, 3, cell(id, "X1"));  // L 260, T 205
            for (int y = 222; y <= 257; ++y) EXPECT_EQ(pixel(260, y), BLACK) << y;
            EXPECT_TRUE(all_of(look.fill, interior(4, 3)));
            // Below the cell the link crosses the row line and the next row's edge.
            int outside_link = 0;
            const auto after = test_support::surface_snapshot();
            for (int i = 0; i < 640 * 480; ++i) {
                const int x = i % 640, y = i / 640;
                if (after[i] != before[i] && !inside({x, y, x, y}, interior(4, 3)) &&
                    !(x == 260 && y >= 222 && y <= 257))
                    ++outside_link;
            }
            EXPECT_EQ(outside_link, 0);
        }
}

TEST_F(Cells, IdsOutsideTheTableDrawOnlyTheInterior) {
    for (const Look& look : kLooks)
        for (int id : {27, 28, 40, 32767, -1, -13, -14, -32768}) {
            SCOPED_TRACE(std::string(look.what) + " id " + std::to_string(id));
            draw_editing_screen();
            const auto before = test_support::surface_snapshot();
            look.draw(4, 3, cell(id, "X1", "K1"));
            EXPECT_TRUE(all_of(look.fill, interior(4, 3)));
            EXPECT_EQ(changed_outside(before, test_support::surface_snapshot(), interior(4, 3)), 0);
        }
}

TEST_F(Cells, LinkOfTheBottomRowReachesBelowTheWorkArea) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.what);
        draw_editing_screen();
        look.draw(5, 9, cell(kHorizontalWire + kLinkOffset));  // L 320, T 415
        for (int y = 434; y <= 467; ++y) EXPECT_EQ(pixel(320, y), BLACK) << y;
        EXPECT_EQ(pixel(320, 468), LIGHTGRAY);
    }
}

// The cell sets its own line style: a thick style left by someone else does
// not thicken the wire.
TEST_F(Cells, DrawsWithOnePixelSolidLines) {
    setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
    draw_normal_cell(1, 1, cell(kHorizontalWire));  // L 80, T 135
    for (int x = 81; x <= 139; ++x) {
        EXPECT_EQ(pixel(x, 152), BLACK) << x;
        EXPECT_EQ(pixel(x, 153), BLACK) << x;
        EXPECT_EQ(pixel(x, 151), WHITE) << x;
        EXPECT_EQ(pixel(x, 154), WHITE) << x;
    }
}

// A name field filled to its last byte is drawn as at most the nine
// characters a field holds, not run on into the next field; drawn text is not
// clipped to the cell.
TEST_F(Cells, NameIsReadNoFurtherThanItsField) {
    Cell c = cell(kContactNo, "", "WWWWWWWWW");
    std::memset(c.name, 'X', sizeof c.name);
    draw_normal_cell(0, 0, c);  // the name starts at x 32, nine characters end at x 103
    draw_normal_cell(3, 0, cell(kContactNc, "XXXXXXXXX"));  // nine, from x 212 to 283
    const auto first = ink_box(BLACK, {21, 101, 400, 103});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->left, 32);
    EXPECT_TRUE(ink_box(BLACK, {96, 101, 103, 110}));  // the ninth
    EXPECT_FALSE(ink_box(BLACK, {104, 101, 199, 110}));
    EXPECT_TRUE(ink_box(BLACK, {270, 102, 283, 103}));  // beyond the cell's right edge (260)
    EXPECT_FALSE(ink_box(BLACK, {285, 101, 319, 110}));
}

TEST_F(Cells, ErectDPaintsTheLinkInTheGridColour) {
    draw_normal_cell(2, 4, cell(kContactNo + kLinkOffset));
    setcolor(RED);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    erase_link_line(2, 4);
    for (int y = 257; y <= 292; ++y) EXPECT_EQ(pixel(140, y), LIGHTGRAY) << y;
    EXPECT_EQ(pixel(139, 270), WHITE);  // one pixel wide
    EXPECT_EQ(pixel(141, 270), WHITE);
    EXPECT_EQ(getcolor(), BLACK);
}

TEST_F(Cells, ErectDInColumnZeroGreysThePowerRail) {
    erase_link_line(0, 3);  // T 205: y 222..257
    for (int y = 100; y <= 450; ++y) {
        const bool rubbed = y >= 222 && y <= 257;
        const bool row_line = (y - 100) % 35 == 0 && y != 100 && y != 450;
        EXPECT_EQ(pixel(20, y), rubbed || row_line ? LIGHTGRAY : BLACK) << y;
        EXPECT_EQ(pixel(19, y), BLACK) << y;
    }
}

// The grid's first index is the column: grid[7][2] is drawn in column 7,
// row 2. Every cell is drawn in the normal look, so a selection goes.
TEST_F(Cells, ReflashDrawsEveryCellNormallyInItsPlace) {
    Grid grid;
    clear_grid(grid);
    grid[7][2] = cell(kHorizontalWire);
    draw_selected_cell(2, 7, cell(kContactNo, "X5"));
    draw_selected_cell(0, 0, cell(kEmptyCell));
    draw_grid(grid, nullptr);
    for (int x = 441; x <= 499; ++x) EXPECT_EQ(pixel(x, 187), BLACK) << x;  // column 7, row 2
    EXPECT_TRUE(all_of(WHITE, interior(2, 7)));
    EXPECT_TRUE(all_of(WHITE, interior(0, 0)));
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < 10; ++row)
            if (column != 7 || row != 2) {
                EXPECT_TRUE(all_of(WHITE, interior(column, row))) << column << ", " << row;
            }
    EXPECT_FALSE(ink_box(BLUE, {10, 100, 629, 450}));
}

}  // namespace
