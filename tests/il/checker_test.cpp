// The program checker and the element search.
#include "il/checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_builder.h"

using namespace model;
using namespace il;

namespace {

// In these short names a trailing L means the base id plus kLinkOffset, while K and KK are ids of
// their own. A row written with fewer ids than columns is filled up with 0, the empty cell, so {C}
// is a contact in column 0 and nothing to its right.
constexpr int C = kContactNo;
constexpr int CL = kContactNo + kLinkOffset;  // contact carrying a link (14)
constexpr int P = kContactNoParallel;
constexpr int PL = kContactNoParallel + kLinkOffset;
constexpr int Q = kOutputCoil;
constexpr int B = kInstructionBox;
constexpr int W = kHorizontalWire;
constexpr int WL = kHorizontalWire + kLinkOffset;  // wire carrying a link (24)
constexpr int I = kPowerInverter;
constexpr int K = kVerticalLink;
constexpr int KK = kDoubleLink;
constexpr RowIds kEmpty = {};

// The list owns the rows and must outlive the call, because the checker is handed only a raw
// pointer to the head.
int check(const std::vector<RowIds>& rows) {
    const RowList program = make_program(rows);
    return check_program(program.get());
}

// The expected error is the number of the broken rule, or 0 for a program that passes.
struct Case {
    const char* what;
    std::vector<RowIds> rows;
    int error;
};

void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(check(c.rows), c.error);
    }
}

// For each rule a program that breaks it, and a close one that does not.
TEST(check_program, EachRuleBrokenAndKept) {
    // A branch closed by links: contact and wire carrying links over a contact.
    const RowIds linked_rung = {CL, WL, W, W, W, W, W, W, W, Q};
    // The linked rung passes only with this row under it: its contact has a linked cell to the
    // right, so rule 3 wants a contact directly below.
    const RowIds contact_below = {C};
    // The number that opens a label is the rule concerned, and "kept" marks the close program that
    // passes. The checker gives back a single number, so a breaking program must not break another
    // rule at an earlier cell. In "9: something to its left", for instance, the parallel contact
    // stands under a contact, which satisfies rule 11 and leaves the link in column 0 as the only
    // fault. A contact in column 0 does not count the left edge as an empty neighbour, or the
    // plain rung would break rule 5.
    expect_cases({
        {"1: contact in column 9", {{C, W, W, W, W, W, W, W, W, C}}, 1},
        {"1 kept: coil in column 9", {kRung}, 0},
        {"2: linked contact, no link beside it", {{CL, W, W, W, W, W, W, W, W, Q}}, 2},
        {"2 kept: a linked wire to its right", {linked_rung, contact_below}, 0},
        {"3: linked contact and link to the right over an empty cell", {linked_rung, kEmpty}, 3},
        {"3: over a wire", {linked_rung, {W}}, 3},
        {"3 kept: over a contact", {linked_rung, contact_below}, 0},
        {"4: link only on the left, empty cell below it",
         {{KK, CL, W, W, W, W, W, W, W, Q}, kEmpty},
         4},
        {"4 kept: contact below the left column",
         {{KK, CL, W, W, W, W, W, W, W, Q}, contact_below},
         0},
        {"5: first row, contact with an empty cell right", {{C}}, 5},
        {"5: first row, empty cell left", {{0, C, W, W, W, W, W, W, W, Q}}, 5},
        {"5 kept: first row, neighbours full", {kRung}, 0},
        {"6: contact with a gap under a plain rung", {kRung, contact_below}, 6},
        {"6: a bare link above does not count",
         {{CL, K, W, W, W, W, W, W, W, Q}, contact_below},
         6},
        {"6 kept: links above", {linked_rung, contact_below}, 0},
        {"7: parallel contact in column 9", {kRung, {0, 0, 0, 0, 0, 0, 0, 0, 0, P}}, 7},
        {"7 kept: in column 0 under a contact", {kRung, {P}}, 0},
        {"8: parallel contact carrying a link", {kRung, {PL}}, 8},
        {"8 kept: without the link", {kRung, {P}}, 0},
        {"9: wire to its right", {kRung, {P, W}}, 9},
        {"9: something to its left", {{C, C, W, W, W, W, W, W, W, Q}, {K, P}}, 9},
        {"9 kept: alone", {kRung, {P}}, 0},
        {"10: parallel contact in the first row", {{P}}, 10},
        {"10 kept: a row above", {kRung, {P}}, 0},
        {"11: under a wire", {kRung, {0, P}}, 11},
        {"11: under a linked contact", {linked_rung, {P}}, 11},
        {"11: under an empty cell", {kRung, kEmpty, {P}}, 11},
        {"11 kept: under a contact", {{C, C, W, W, W, W, W, W, W, Q}, {0, P}}, 0},
        {"12: coil in column 5", {{C, W, W, W, W, Q}}, 12},
        {"12: box in column 8", {{C, W, W, W, W, W, W, W, B}}, 12},
        {"12 kept: box in column 9", {{C, W, W, W, W, W, W, W, W, B}}, 0},
        {"13: linked wire after a plain contact",
         {{C, WL, W, W, W, W, W, W, W, Q}, contact_below},
         13},
        {"13: linked inverter after a wire", {{C, W, I + kLinkOffset, W, W, W, W, W, W, Q}}, 13},
        {"13 kept: after a linked contact", {linked_rung, contact_below}, 0},
        {"14: gap in a rung", {{C, W, 0, W, W, W, W, W, W, Q}}, 14},
        {"14: inverter before a gap", {{C, I, 0}}, 14},
        {"14 kept: no gap", {{C, W, I, W, W, W, W, W, W, Q}}, 0},
    });
}

// Outside the program every cell reads as empty.
// For each rule a program breaking it: the cell that does, and the line that
// says where and why in the words of the rule table.
TEST(find_broken_rule, NamesTheCellAndTheRulesMeaning) {
    const RowIds linked_rung = {CL, WL, W, W, W, W, W, W, W, Q};
    // The three numbers of broken are rule, row and column, the last two counted from 0.
    struct Located {
        std::vector<RowIds> rows;
        BrokenRule broken;
        const char* meaning;
    };
    // The cell named is the one under test, not the neighbour that spoils it. In the rule 14 case
    // the gap is in column 2, but the wire in column 1 is reported; in the rule 4 case it is the
    // contact in column 1, not the empty cell below-left of it.
    const Located cases[] = {
        {{{C, W, W, W, W, W, W, W, W, C}},
         {1, 0, 9},
         "a contact stands in column 9, the output column"},
        {{{CL, W, W, W, W, W, W, W, W, Q}},
         {2, 0, 0},
         "a linked contact has no linked cell on either side"},
        {{linked_rung, kEmpty},
         {3, 0, 0},
         "a linked contact whose right neighbour is linked has no contact below it"},
        {{{KK, CL, W, W, W, W, W, W, W, Q}, kEmpty},
         {4, 0, 1},
         "a linked contact whose left neighbour is linked has no contact below-left of it"},
        {{{C}},
         {5, 0, 0},
         "a contact with an empty neighbour (a branch start or end) stands in the first row"},
        {{kRung, {C}},
         {6, 1, 0},
         "a contact with an empty neighbour has no link above it (neither above nor above-right)"},
        {{kRung, {0, 0, 0, 0, 0, 0, 0, 0, 0, P}},
         {7, 1, 9},
         "a parallel contact stands in column 9"},
        {{kRung, {PL}}, {8, 1, 0}, "a parallel contact carries a vertical link"},
        {{kRung, {P, W}}, {9, 1, 0}, "a parallel contact has a neighbour in its own row"},
        {{{P}}, {10, 0, 0}, "a parallel contact stands in the first row"},
        {{kRung, {0, P}}, {11, 1, 1}, "a parallel contact has no contact above it"},
        {{{C, W, W, W, W, Q}}, {12, 0, 5}, "a coil or an instruction box stands outside column 9"},
        {{{C, WL, W, W, W, W, W, W, W, Q}, {C}},
         {13, 0, 1},
         "a linked wire or inverter is not right of a linked contact"},
        {{{C, W, 0, W, W, W, W, W, W, Q}},
         {14, 0, 1},
         "a wire or an inverter has an empty cell beside it (a gap in the rung)"},
    };
    for (const Located& c : cases) {
        SCOPED_TRACE(c.broken.rule);
        // Held in a variable so that the rows stay alive while find_broken_rule walks them.
        const RowList head = make_program(c.rows);
        const BrokenRule broken = find_broken_rule(head.get());
        EXPECT_EQ(broken.rule, c.broken.rule);
        EXPECT_EQ(broken.row, c.broken.row);
        EXPECT_EQ(broken.column, c.broken.column);
        // The text gives the place and the meaning but not the rule number, which is why the
        // number is compared separately above.
        EXPECT_EQ(where_and_why(broken), "row " + std::to_string(c.broken.row) + " column " +
                                             std::to_string(c.broken.column) + ": " + c.meaning);
    }
    // Rule 0 is the answer when nothing is broken.
    EXPECT_EQ(find_broken_rule(make_program({kRung}).get()).rule, 0);
}

// The row named is the list's, however far down the program.
TEST(find_broken_rule, CountsRowsFromTheHead) {
    std::vector<RowIds> rows(40, kRung);
    // The wires reach right up to the coil, so no gap trips rule 14 first and the coil in column 5
    // is the first broken cell.
    rows[37] = {C, W, W, W, W, Q};
    // The temporary list is gone once this statement ends, so the result must carry what
    // where_and_why needs without pointing into the rows.
    const BrokenRule broken = find_broken_rule(make_program(rows).get());
    EXPECT_EQ(where_and_why(broken),
              "row 37 column 5: a coil or an instruction box stands outside column 9");
}

TEST(check_program, EdgesOfTheProgramAreEmptyCells) {
    // Blank rows pass, so the rung in the last row is the only thing tested, and the row its rules
    // look at lies beyond the end of the program.
    std::vector<RowIds> last_row_rule3(kGridRows, kEmpty);
    last_row_rule3.back() = {CL, WL, W, W, W, W, W, W, W, Q};
    std::vector<RowIds> last_row_rule4(kGridRows, kEmpty);
    last_row_rule4.back() = {KK, CL, W, W, W, W, W, W, W, Q};
    std::vector<RowIds> next_to_last = last_row_rule3;
    // The counterpart that passes: the same rung moved up to row 8 with a contact in row 9, which
    // shows that the missing row caused the error. The literal indexes rest on kGridRows being 10.
    next_to_last[8] = next_to_last[9];
    next_to_last[9] = {C};
    // The side edges work the same way. A linked wire in column 0 has no linked contact to its
    // left and breaks rule 13; a wire in column 9 has nothing to its right and breaks rule 14.
    expect_cases({
        {"13: linked wire in column 0", {{WL, W, W, W, W, W, W, W, W, Q}}, 13},
        {"14: wire in column 9", {{C, W, W, W, W, W, W, W, W, W}}, 14},
        {"14: inverter in column 9", {{C, W, W, W, W, W, W, W, W, I}}, 14},
        {"3: linked contact in the last row", last_row_rule3, 3},
        {"4: linked contact in the last row", last_row_rule4, 4},
        {"kept: the same rung with a contact in the last row below", next_to_last, 0},
    });
}

TEST(check_program, WholePrograms) {
    std::vector<RowIds> long_program(40, kRung);
    std::vector<RowIds> broken_at_end = long_program;
    // Changes the copy only; long_program stays the passing one. A contact in column 9 breaks rule
    // 1.
    broken_at_end.back()[9] = C;
    // Cells are tested row by row and the first broken one decides, whatever its rule number: the
    // gap in row 0 gives 14 although the coil in row 1 breaks the lower-numbered rule 12. With row
    // 0 repaired, the same second row gives 12.
    expect_cases({
        {"empty program", {}, 0},
        {"single rung", {kRung}, 0},
        {"first rule broken in list order wins", {{C, W, 0}, {0, 0, 0, 0, 0, Q}}, 14},
        {"fixing the first error reveals the next", {kRung, {0, 0, 0, 0, 0, Q}}, 12},
        {"a long program passes", long_program, 0},
        {"the last of 40 rows is tested", broken_at_end, 1},
        {"ids outside 0..26 are empty cells, not tested", {{-3, 27, 0}}, 0},
        {"a contact of id 27 leaves a gap before the wire", {{27, W, W, W, W, W, W, W, W, Q}}, 14},
    });
}

// A cell whose id no element has is checked as an empty cell, both as the
// cell tested and as the neighbour, the row above or the row below of one.
TEST(check_program, IdsNoElementHasAreEmptyCells) {
    // Each of these programs passes as it stands, and together they hold linked cells, parallel
    // contacts and an inverter, so that swapping one cell reaches different rules.
    const std::vector<RowIds> programs[] = {
        {{CL, WL, W, W, W, W, W, W, W, Q}, {C, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {kRung, {P, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{C, C, W, W, W, W, W, W, W, Q}, {0, P, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{C, W, I, W, W, W, W, W, W, Q}},
    };
    for (const auto& rows : programs) {
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (int x = 0; x < kGridColumns; ++x) {
                // Starts again from the unchanged rows, so just one cell differs at a time.
                std::vector<RowIds> changed = rows;
                changed[y][x] = kEmptyCell;
                // The expected number comes from the checker itself with the cell emptied.
                // Emptying (1, 0) in the third program leaves the contact at (0, 0) with an empty
                // neighbour in the first row, rule 5, so a foreign id there must give 5 as well.
                const int expected = check(changed);
                for (const int id : kForeignIds) {
                    SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") id " +
                                 std::to_string(id));
                    changed[y][x] = id;
                    EXPECT_EQ(check(changed), expected);
                }
            }
        }
    }
}

TEST(check_program, ChangesNothing) {
    const RowList program = make_program({kRung, {P, W}});
    EXPECT_EQ(check_program(program.get()), 9);
    // Read after the check, in the row whose parallel contact broke rule 9.
    EXPECT_EQ(row_at(program.get(), 1)->cells[0].id, P);
}

// Twenty blank rows with a few named cells. GoogleTest builds a new fixture for each test, so a
// cell added in one test is not seen by another.
class FindElementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The same name stands again in row 17, so a search that did not stop at the first match
        // would give the wrong row.
        set_cell(row_at(program.get(), 12)->cells[3], C, "X001");
        set_cell(row_at(program.get(), 15)->cells[7], W, "X5");  // wire laid over a contact
        // The id is empty but the name stays in the cell, and the search must still find it.
        set_cell(row_at(program.get(), 15)->cells[2], kEmptyCell, "Y0");  // deleted cell
        set_cell(row_at(program.get(), 17)->cells[1], C, "X001");
    }
    // This initialiser runs before SetUp, which reaches as far as row 17 and so needs at least 18
    // rows.
    RowList program = make_program(20);
};

TEST_F(FindElementTest, GivesTheFirstMatchingCell) {
    struct Case {
        const char* name;
        int row, column;
    };
    const Case cases[] = {{"X001", 12, 3}, {"X5", 15, 7}, {"Y0", 15, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CellPlace> place = find_element(program.get(), c.name);
        // A miss has to end the test here, since the lines below dereference the result.
        ASSERT_TRUE(place);
        EXPECT_EQ(place->row, c.row);
        EXPECT_EQ(place->column, c.column);
    }
}

// The search compares the name of every cell, empty ones included, so a
// cell whose id no element has is found by its name as an emptied cell is.
TEST_F(FindElementTest, FindsACellOfAnIdNoElementHasAsAnEmptyCell) {
    for (const int id : kForeignIds) {
        SCOPED_TRACE(id);
        // Each round overwrites the same cell, and no other cell of the fixture is named M7.
        set_cell(row_at(program.get(), 11)->cells[6], id, "M7");
        const std::optional<CellPlace> place = find_element(program.get(), "M7");
        ASSERT_TRUE(place);
        EXPECT_EQ(place->row, 11);
        EXPECT_EQ(place->column, 6);
    }
}

TEST_F(FindElementTest, MissFindsNothing) {
    // The whole name must match exactly: no number reading (X1 is not X001), no folding of case,
    // no match on a shorter or longer string, and a trailing blank counts.
    for (const char* name : {"X1", "x001", "X0010", "X00", "ABCDEFGHIJ", "X001 "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(find_element(program.get(), name));
    }
}

}  // namespace
