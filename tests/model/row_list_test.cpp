// Cells, the row list and the view grid.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>

#include "model/program.h"
#include "tests/support/program_builder.h"

using namespace model;

namespace {

// Every row numbered by its position, the last one ending the list.
void expect_numbered(const Row* head, int rows) {
    // rows_of gives the rows in list order, so position k is the row reached after k next links.
    auto all = rows_of(head);
    // Stops here on a wrong length, before the loop could index past a shorter list. A fatal
    // failure leaves only this helper, so the calling test still runs on.
    ASSERT_EQ(static_cast<int>(all.size()), rows);
    for (int k = 0; k < rows; ++k) EXPECT_EQ(all[k]->row_number, k) << "row " << k;
    EXPECT_EQ(all.back()->next, nullptr);
}

// Puts text into every cell beforehand, so a cell that rows_to_grid leaves untouched cannot pass
// for an emptied one.
void fill_garbage(Grid g) {
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = 0; y < kGridRows; ++y) g[x][y] = cell(99, "junk", "junk");
}

}  // namespace

// ---------------------------------------------------------------- cells

struct BaseKindCase {
    // id is the stored number, base the answer expected from base_kind and link the one expected
    // from has_link.
    int id, base;
    bool link;
};

// GoogleTest picks this overload up by the argument's type and prints the id in a failure instead
// of the raw bytes of the struct.
void PrintTo(const BaseKindCase& c, std::ostream* os) {
    *os << "id " << c.id;
}

class BaseKind : public ::testing::TestWithParam<BaseKindCase> {};

// An id from 13 to 26 has a link. 14 becomes 1 after one subtraction, while 26 needs two: 26 - 13
// is 13, still above 12, so it ends at 0.
TEST_P(BaseKind, SubtractsThirteenWhileAboveTwelve) {
    const BaseKindCase c = GetParam();
    EXPECT_EQ(base_kind(c.id), c.base) << "id " << c.id;
    EXPECT_EQ(has_link(c.id), c.link) << "id " << c.id;
}

// The values sit on both sides of each limit: 12 and 13 where the link begins, 25 and 26 where a
// second subtraction is needed, 26 and 27 where the valid ids end.
INSTANTIATE_TEST_SUITE_P(
    Table, BaseKind,
    ::testing::Values(BaseKindCase{0, 0, false}, BaseKindCase{1, 1, false},
                      BaseKindCase{9, 9, false}, BaseKindCase{12, 12, false},
                      BaseKindCase{13, 0, true}, BaseKindCase{14, 1, true},
                      BaseKindCase{20, 7, true}, BaseKindCase{22, 9, true},
                      BaseKindCase{25, 12, true}, BaseKindCase{26, 0, true},
                      // ids outside 0..26, as a file may hold them, are empty cells
                      BaseKindCase{27, 0, false}, BaseKindCase{39, 0, false},
                      BaseKindCase{INT16_MAX, 0, false}, BaseKindCase{-1, 0, false},
                      BaseKindCase{INT16_MIN, 0, false}));

// Walks all 65536 values a 16-bit id can hold. The counter is an int, so stepping past INT16_MAX
// does not wrap and the loop ends.
TEST(BaseKind, EveryIdAgreesWithRepeatedSubtraction) {
    for (int id = INT16_MIN; id <= INT16_MAX; ++id) {
        // The range is applied before the subtraction. Without that, 27 would go to 14 and then to
        // 1 instead of counting as an empty cell.
        int expected = id >= 0 && id <= 26 ? id : 0;
        while (expected > 12) expected -= 13;
        // The fatal form stops at the first wrong id, where the other form could report tens of
        // thousands of them.
        ASSERT_EQ(base_kind(id), expected) << id;
        // element_id keeps the link part that base_kind removes: 14 stays 14 here, while base_kind
        // gives 1.
        ASSERT_EQ(element_id(id), id >= 0 && id <= 26 ? id : 0) << id;
    }
}

TEST(Cell, ClearCellEmptiesIdAndAllStrings) {
    Cell c = cell(17, "X000", "K5");
    // cell() is given only an id, a name and a parameter, so the third string is filled by hand to
    // give clear_cell something to remove.
    std::strcpy(c.spare_text, "leftover");
    clear_cell(c);
    EXPECT_TRUE(is_empty_cell(c));
    // Nothing of the old text is left behind the terminators either.
    for (char b : c.name) EXPECT_EQ(b, 0);
    // With "K5", zeroing only the first byte would leave the 5 at index 1 and fail here.
    for (char b : c.parameter) EXPECT_EQ(b, 0);
    for (char b : c.spare_text) EXPECT_EQ(b, 0);
}

// The fields of a cell add up to 2 + 10 + 10 + 20 = 42 bytes, and ten cells make the 420 file
// bytes of a row. The limit in the last line is 420 * 12 / 10 = 504, so with 16 bytes of overhead
// a Row may take up to 488.
TEST(Records, FieldWidthsAreThoseOfThePart) {
    EXPECT_EQ(sizeof(Cell::id), 2u);
    EXPECT_EQ(sizeof(Cell::name), 10u);
    EXPECT_EQ(sizeof(Cell::parameter), 10u);
    EXPECT_EQ(sizeof(Cell::spare_text), 20u);
    EXPECT_EQ(sizeof(Row::row_number), 2u);
    EXPECT_EQ(sizeof(Grid) / sizeof(Cell), 100u);
    // One heap node per row stays within 1.2 times the row's 420 file bytes,
    // with the allocator's 16 bytes of overhead counted.
    EXPECT_LE(sizeof(Row) + 16, 420u * 12 / 10);
}

// ---------------------------------------------------------------- list

TEST(CreatLink, TenEmptyRowsNumberedZeroToNine) {
    // The RowList owns the rows. list.get() only lends the head, which stays valid as long as the
    // list is neither reset nor replaced.
    RowList list = empty_program();
    ASSERT_TRUE(list);
    expect_numbered(list.get(), 10);
    for (const Row* r : rows_of(list.get()))
        for (const Cell& c : r->cells) EXPECT_TRUE(is_empty_cell(c));
    EXPECT_EQ(row_count(list.get()), 10);
}

TEST(NumberedRows, EmptyRowsNumberedFromZero) {
    // No rows means a null list, not a list holding one blank row.
    EXPECT_FALSE(numbered_rows(0));
    RowList list = numbered_rows(23);
    ASSERT_TRUE(list);
    expect_numbered(list.get(), 23);
    for (const Row* r : rows_of(list.get()))
        for (const Cell& c : r->cells) EXPECT_TRUE(is_empty_cell(c));
}

TEST(LinkLen, CountsRows) {
    EXPECT_EQ(row_count(nullptr), 0);
    // The temporary list lives until the end of the full expression, so row_count finishes its
    // walk before the rows are released.
    EXPECT_EQ(row_count(make_list(1).get()), 1);
    EXPECT_EQ(row_count(make_list(23).get()), 23);
    EXPECT_EQ(row_count(empty_program().get()), 10);
}

TEST(LinkLen, CountsAFullListOf32768Rows) {
    // The last row number, 32767, still fits a signed 16-bit field, but the count of 32768 does
    // not, so row_count needs a wider result.
    RowList list = make_list(kMaxRows);
    EXPECT_EQ(row_count(list.get()), 32768);
}

// clear_rows empties the cells in place: the 23 rows stay linked and keep their numbers.
TEST(FreeLink, TwentyThreeRowsStayNumberedAndBecomeEmpty) {
    RowList list = make_list(23);
    // Gives the third string of one cell in each row some text, so that clearing has to reach this
    // field too.
    for (Row* r = list.get(); r; r = r->next) std::strcpy(r->cells[3].spare_text, "x");
    EXPECT_EQ(clear_rows(list.get()), 0);
    expect_numbered(list.get(), 23);
    for (const Row* r : rows_of(list.get()))
        for (const Cell& c : r->cells) EXPECT_TRUE(is_empty_cell(c));
}

TEST(FreeLink, NullListIsNothingToDo) {
    EXPECT_EQ(clear_rows(nullptr), 0);
}

TEST(FreeRows, ReleasesALongListWithoutRecursion) {
    // A recursive release of 32768 rows would still fit most stacks; what is
    // checked is that nothing leaks or crashes (the sanitizer build sees leaks).
    RowList list = make_list(kMaxRows);
    // Releases all the rows and leaves the list null, which the next line relies on.
    list.reset();
    EXPECT_FALSE(list);
    FreeRows{}(nullptr);  // a null list is fine
}

// ---------------------------------------------------------------- rows_to_grid

TEST(Lktote, TopOfANewProgram) {
    RowList list = empty_program();
    Grid g;
    // The rows of a new program are empty themselves, so without the garbage a rows_to_grid that
    // copied nothing could look right.
    fill_garbage(g);
    EXPECT_EQ(rows_to_grid(list.get(), g, 0), 1);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(is_empty_cell(g[x][y]));
}

TEST(Lktote, CopiesWholeCellsInListOrder) {
    RowList list = make_list(30);
    Grid g;
    ASSERT_EQ(rows_to_grid(list.get(), g, 12), 1);
    auto rows = rows_of(list.get());
    // The grid is indexed by column first, the list by row first: g[3][2] has to equal cell 3 of
    // row 12 + 2 = 14.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE(same_cell(g[x][y], rows[12 + y]->cells[x])) << x << "," << y;
}

// Table: a list of `rows` rows loaded from `top_row`: the result, and how many
// grid rows show list rows (the others must be empty).
struct LoadCase {
    // result is 1 when row top_row exists, otherwise 0. shown is then the smaller of 10 and rows -
    // top_row: 23 rows from 20 leave 23 - 20 = 3 to show.
    int rows, top_row, result, shown;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.rows << " rows from " << c.top_row;
}

class LktoteTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LktoteTable, ShowsRowsFromTableyOn) {
    const LoadCase c = GetParam();
    RowList list = make_list(c.rows);
    auto rows = rows_of(list.get());
    Grid g;
    fill_garbage(g);
    EXPECT_EQ(rows_to_grid(list.get(), g, c.top_row), c.result);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Looking at shown first keeps the index inside the list. For top_row -1 shown is 0,
            // so rows[-1] is never formed.
            if (y < c.shown)
                EXPECT_TRUE(same_cell(g[x][y], rows[c.top_row + y]->cells[x])) << x << "," << y;
            else
                EXPECT_TRUE(is_empty_cell(g[x][y])) << x << "," << y;
        }
    }
}

// From 10 rows, top_row 9 still shows one row and gives 1, while 10 is the first start past the
// end and gives 0.
INSTANTIATE_TEST_SUITE_P(Table, LktoteTable,
                         ::testing::Values(LoadCase{10, 0, 1, 10},   // whole new program
                                           LoadCase{10, 7, 1, 3},    // rows 7-9
                                           LoadCase{10, 9, 1, 1},    //
                                           LoadCase{10, 10, 0, 0},   // no row 10
                                           LoadCase{10, 500, 0, 0},  //
                                           LoadCase{10, -1, 0, 0},   // no negative row
                                           LoadCase{23, 13, 1, 10},  //
                                           LoadCase{23, 20, 1, 3},   //
                                           LoadCase{1, 0, 1, 1},     // one-row list
                                           LoadCase{3, 0, 1, 3}));   // shorter than the grid

TEST(Lktote, NullListShowsEmptyRows) {
    Grid g;
    fill_garbage(g);
    // A result of 0 does not mean the grid was left alone: its old content is still replaced by
    // empty cells.
    EXPECT_EQ(rows_to_grid(nullptr, g, 0), 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(is_empty_cell(g[x][y]));
}

TEST(Lktote, LastRowsOfAFullList) {
    RowList list = make_list(kMaxRows);
    Grid g;
    EXPECT_EQ(rows_to_grid(list.get(), g, kMaxRows - 1), 1);
    // make_list names the first cell of a row after its number, so the name proves which row
    // arrived in the grid.
    EXPECT_STREQ(g[0][0].name, "R32767");
    EXPECT_TRUE(is_empty_cell(g[0][1]));
}

// ---------------------------------------------------------------- grid_to_rows

// Table: a list of `rows` rows written back from `top_row`: the list's length
// afterwards, and whether the grid landed in rows top_row..top_row+9.
struct WriteCase {
    // When the grid is written, length_after is the larger of rows and top_row + 10: 10 rows
    // written from 25 end at 35, 23 rows written from 13 stay at 23.
    int rows, top_row, length_after;
    bool written;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.rows << " rows from " << c.top_row;
}

class TetolkTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TetolkTable, WritesTenRowsAppendingAsNeeded) {
    const WriteCase c = GetParam();
    RowList list = make_list(c.rows);
    RowList before = make_list(c.rows);  // same content, to compare with
    Grid g;
    fill_pattern(g, 7);
    // The result is 0 for refused writes as well, so success can only be judged by looking at the
    // list.
    EXPECT_EQ(grid_to_rows(list.get(), g, c.top_row), 0);
    // Also proves that appended rows carry on the numbering and that the new last row ends the
    // list.
    expect_numbered(list.get(), c.length_after);
    auto rows = rows_of(list.get());
    auto old = rows_of(before.get());
    // For 10 rows written from 25, rows 0-9 keep their content, rows 10-24 are blank filler and
    // rows 25-34 hold grid rows 0-9.
    for (int k = 0; k < c.length_after; ++k) {
        const bool in_view = c.written && k >= c.top_row && k < c.top_row + 10;
        for (int x = 0; x < 10; ++x) {
            // The view is asked about first because it can cover old and appended rows alike. The
            // k < c.rows test then guards old[k], as the untouched copy has only c.rows rows.
            if (in_view)
                EXPECT_TRUE(same_cell(rows[k]->cells[x], g[x][k - c.top_row])) << k << "," << x;
            else if (k < c.rows)
                EXPECT_TRUE(same_cell(rows[k]->cells[x], old[k]->cells[x])) << k << "," << x;
            else
                EXPECT_TRUE(is_empty_cell(rows[k]->cells[x])) << k << "," << x;
        }
    }
}

// From -1, nine of the ten grid rows would fall on rows 0-8, which exist, yet the whole write is
// refused and not just its first row.
INSTANTIATE_TEST_SUITE_P(
    Table, TetolkTable,
    ::testing::Values(WriteCase{10, 0, 10, true},    // inside the list
                      WriteCase{10, 1, 11, true},    // one row appended
                      WriteCase{10, 10, 20, true},   // rows 10-19 appended
                      WriteCase{10, 25, 35, true},   // past the end: 25 rows appended
                      WriteCase{23, 13, 23, true},   // the last ten rows
                      WriteCase{23, 20, 30, true},   //
                      WriteCase{1, 0, 10, true},     // a one-row list grows to ten
                      WriteCase{10, -1, 10, false},  // no negative row: nothing
                      WriteCase{10, -30, 10, false}));

TEST(Tetolk, LoadAndWriteBackWithoutChangeKeepsTheContent) {
    RowList list = make_list(10);
    RowList before = make_list(10);
    Grid g;
    // The view covers rows 5-14 of a ten-row list, so grid rows 5-9 are empty. Writing them back
    // adds five blank rows: the content is kept, the length is not.
    rows_to_grid(list.get(), g, 5);
    grid_to_rows(list.get(), g, 5);
    auto rows = rows_of(list.get());
    auto old = rows_of(before.get());
    ASSERT_EQ(rows.size(), 15u);  // lengthened to top_row + 10
    for (int k = 0; k < 15; ++k)
        for (int x = 0; x < 10; ++x) {
            if (k < 10)
                EXPECT_TRUE(same_cell(rows[k]->cells[x], old[k]->cells[x]));
            else
                EXPECT_TRUE(is_empty_cell(rows[k]->cells[x]));
        }
}

TEST(Tetolk, NullListIsNothingToDo) {
    Grid g;
    clear_grid(g);
    // The head is passed as a plain pointer value, so the call has no way to hand a newly made
    // list back to its caller.
    EXPECT_EQ(grid_to_rows(nullptr, g, 0), 0);
}

TEST(Tetolk, GrowsToExactly32768Rows) {
    RowList list = empty_program();
    Grid g;
    fill_pattern(g, 3);
    // The start is row 32758, so the grid's tenth row lands on 32767, the highest number allowed.
    // The ten-row list grows by 32758 rows.
    EXPECT_EQ(grid_to_rows(list.get(), g, kMaxRows - 10), 0);
    expect_numbered(list.get(), kMaxRows);
    auto rows = rows_of(list.get());
    EXPECT_EQ(rows.back()->row_number, 32767);
    EXPECT_TRUE(same_cell(rows.back()->cells[4], g[4][9]));
    EXPECT_TRUE(same_cell(rows[kMaxRows - 10]->cells[0], g[0][0]));
}

// The limit is judged before the first append, so a write that does not fit leaves no partly
// lengthened list behind.
TEST(Tetolk, RowsPast32767BehaveAsAnAllocationFailure) {
    // From kMaxRows - 9 the tenth grid row would be number 32768, one too many. For INT_MAX a
    // plain top_row + 9 would overflow an int.
    for (int top_row : {kMaxRows - 9, kMaxRows - 1, kMaxRows, kMaxRows + 5, INT_MAX}) {
        // The list starts 20 rows short of the limit, so there is room for a partial append that
        // the row count would reveal.
        RowList list = make_list(kMaxRows - 20);
        Grid g;
        fill_pattern(g, 1);
        EXPECT_EQ(grid_to_rows(list.get(), g, top_row), 0);
        // Returned at once: nothing appended, nothing written.
        EXPECT_EQ(row_count(list.get()), kMaxRows - 20) << top_row;
        const Row* last = rows_of(list.get()).back();
        EXPECT_STREQ(last->cells[0].name, ("R" + std::to_string(kMaxRows - 21)).c_str());
    }
}

TEST(Tetolk, AFullListTakesWriteBacksInsideIt) {
    RowList list = make_list(kMaxRows);
    Grid g;
    fill_pattern(g, 2);
    // Rows 32758 to 32767 all exist already, so the write needs no new row and the limit does not
    // stop it.
    grid_to_rows(list.get(), g, kMaxRows - 10);
    EXPECT_EQ(row_count(list.get()), kMaxRows);
    EXPECT_TRUE(same_cell(rows_of(list.get()).back()->cells[9], g[9][9]));
}

// ---------------------------------------------------------------- grids

TEST(Worketini, EmptiesAllHundredCells) {
    Grid g;
    // The grid needs content first, or the checks below would say nothing about clear_grid.
    fill_pattern(g);
    EXPECT_EQ(clear_grid(g), 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(is_empty_cell(g[x][y]));
}

TEST(Tetote, CopiesAllHundredCells) {
    Grid a, b;
    fill_pattern(a, 4);
    // Makes b differ from a before the copy. The source is the first argument of copy_grid, the
    // destination the second.
    clear_grid(b);
    copy_grid(a, b);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(same_cell(a[x][y], b[x][y]));
    // The outcome is compared with a, which this call does not touch; b could only be compared
    // with itself.
    copy_grid(b, b);  // onto itself: unchanged
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(same_cell(a[x][y], b[x][y]));
}

TEST(RowList, HoldsTheListAndReleasesIt) {
    RowList program = empty_program();
    EXPECT_EQ(row_count(program.get()), 10);
    // The assignment gives up the ten-row list and takes over the new one, so the head pointer has
    // to be fetched again with get().
    program = make_list(23);  // a replaced list is released
    EXPECT_EQ(row_count(program.get()), 23);
}
