// The cell edit primitives.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>

#include "model/expect.h"
#include "model/program.h"
#include "tests/support/program_builder.h"

using namespace model;

namespace {

// A grid is indexed by column first and row second, so walking x at a fixed y reads one row from
// left to right.
std::vector<int> row_ids(const Grid g, int y) {
    std::vector<int> ids;
    for (int x = 0; x < 10; ++x) ids.push_back(g[x][y].id);
    return ids;
}

// Every cell of `g` for which `changed(x, y)` is false is as in `before`.
template <typename Changed>
void expect_unchanged_but(const Grid g, const Grid before, Changed changed) {
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if (!changed(x, y)) {
                EXPECT_TRUE(same_cell(g[x][y], before[x][y])) << x << ", " << y;
            }
}

}  // namespace

// ---------------------------------------------------------------- the id rules

// Clipboard id after Cut or Copy; cell id after Delete or Cut.
struct IdRule {
    // For example {14, 1, 13}: a cell with id 14 reaches the clipboard as 1, and 13 stays in the
    // grid after Delete or Cut.
    int before, clipboard, after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdRule. It makes a failing parameter readable.
void PrintTo(const IdRule& r, std::ostream* os) {
    *os << "id " << r.before;
}

class IdRules : public ::testing::TestWithParam<IdRule> {};

TEST_P(IdRules, Delete) {
    const IdRule r = GetParam();
    Grid g;
    clear_grid(g);
    g[3][4] = cell(r.before, "X12", "K3");
    delete_cell(g, 3, 4);
    EXPECT_EQ(g[3][4].id, r.after);
    // Only the id changes.
    EXPECT_STREQ(g[3][4].name, "X12");
    EXPECT_STREQ(g[3][4].parameter, "K3");
}

TEST_P(IdRules, Cut) {
    const IdRule r = GetParam();
    Grid g;
    clear_grid(g);
    g[0][9] = cell(r.before, "M7", "K1");
    // The clipboard starts with other contents, so a cut that failed to overwrite the id or the
    // name would show.
    Cell clip = cell(5, "old");
    cut_cell(g, 0, 9, clip);
    EXPECT_EQ(clip.id, r.clipboard);
    EXPECT_STREQ(clip.name, "M7");
    EXPECT_STREQ(clip.parameter, "K1");
    EXPECT_EQ(g[0][9].id, r.after);
    EXPECT_STREQ(g[0][9].name, "M7");
}

TEST_P(IdRules, Copy) {
    const IdRule r = GetParam();
    Grid g;
    clear_grid(g);
    g[9][0] = cell(r.before, "Y3", "");
    Cell clip{};
    copy_cell(g, 9, 0, clip);
    EXPECT_EQ(clip.id, r.clipboard);
    EXPECT_STREQ(clip.name, "Y3");
    EXPECT_EQ(g[9][0].id, r.before);  // the cell is untouched
}

// Ids 1 to 12 are plain elements, 13 is a link alone, and adding 13 to an id puts a link on that
// cell. Delete and Cut take the element and leave the link; the clipboard gets the element without
// it.
std::vector<IdRule> id_rules() {
    // The ids outside the two runs below. A lone 13 is taken whole and leaves 0, while 26 is 13
    // with a link on top: one 13 goes to the clipboard and one stays.
    std::vector<IdRule> rules{{0, 0, 0}, {13, 13, 0}, {26, 13, 13}};
    for (int id = 1; id <= 12; ++id) rules.push_back({id, id, 0});
    // For example id 20 gives 7 to the clipboard and leaves 13 in the cell.
    for (int id = 14; id <= 25; ++id) rules.push_back({id, id - 13, 13});
    // Ids no element has, as a file may hold them, are empty cells: the
    // clipboard gets an empty cell with their texts and Delete leaves 0.
    for (int id : {27, 39, 40, INT16_MAX, -1, -13, INT16_MIN}) rules.push_back({id, 0, 0});
    return rules;
}

// Each of the three tests above runs once for each of the 34 rules: 3 special ids, 12 plain, 12
// linked and 7 that no element has.
INSTANTIATE_TEST_SUITE_P(Table, IdRules, ::testing::ValuesIn(id_rules()));

TEST(Edit, CutAndCopyTouchOnlyTheirCell) {
    Grid g, before;
    fill_pattern(g, 5);
    copy_grid(g, before);
    Cell clip{};
    cut_cell(g, 4, 6, clip);
    // Copying from a second cell after the cut shows that reading does not write: only column 4,
    // row 6 may differ from the snapshot.
    copy_cell(g, 7, 2, clip);
    expect_unchanged_but(g, before, [](int x, int y) { return x == 4 && y == 6; });
}

// ---------------------------------------------------------------- paste

TEST(Modte, PasteOverLinkedCellDropsTheLink) {
    Grid g;
    clear_grid(g);
    // 22 is 9 + 13, a coil with a link. Pasting differs from deleting here: the result must be id
    // 1, not 14, and the old "K2" must give way to the new cell's empty parameter.
    g[3][3] = cell(22, "Y1", "K2");
    replace_cell(g, 3, 3, cell(1, "X5"));
    EXPECT_EQ(g[3][3].id, 1);
    EXPECT_STREQ(g[3][3].name, "X5");
    EXPECT_STREQ(g[3][3].parameter, "");
}

TEST(Modte, OverwritesWholeCellOnly) {
    Grid g, before;
    fill_pattern(g, 9);
    copy_grid(g, before);
    Cell c = cell(10, "SET", "M3");
    // cell() is given only the id and the two texts, so this field is filled by hand to have the
    // pasted cell carry something there too.
    std::strcpy(c.spare_text, "m");
    replace_cell(g, 9, 9, c);
    EXPECT_TRUE(same_cell(g[9][9], c));
    expect_unchanged_but(g, before, [](int x, int y) { return x == 9 && y == 9; });
}

// ---------------------------------------------------------------- insert

struct InsertCase {
    // `row` and `after` are the ids of the edited row from column 0 to 9, `x` is the column
    // inserted at, `id` the new cell's id and `result` the value insert_cell must return.
    const char* what;
    std::vector<int> row;
    int x, id, result;
    std::vector<int> after;
};

void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.what;
}

class Insert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(Insert, ShiftsTheRowRight) {
    const InsertCase& c = GetParam();
    Grid g, before;
    fill_pattern(g, 11);  // the other rows must not change
    // The names N0 to N9 tell cells with equal ids apart. In a run of 11s the ids alone could not
    // show that each cell moved by exactly one column.
    for (int x = 0; x < 10; ++x) g[x][6] = cell(c.row[x], ("N" + std::to_string(x)).c_str());
    // The snapshot has to come after row 6 is filled, because the checks below compare the shifted
    // cells with it.
    copy_grid(g, before);
    EXPECT_EQ(insert_cell(g, c.x, 6, cell(c.id, "NEW", "P")), c.result) << c.what;
    EXPECT_EQ(row_ids(g, 6), c.after) << c.what;
    if (c.result == 1) {
        EXPECT_STREQ(g[c.x][6].name, "NEW");
        // Cells left of the insertion keep their place. Each cell to the right must equal its old
        // left neighbour as a whole, so the old column 9 is dropped.
        for (int i = 0; i < c.x; ++i) EXPECT_TRUE(same_cell(g[i][6], before[i][6]));
        for (int i = c.x + 1; i < 10; ++i) EXPECT_TRUE(same_cell(g[i][6], before[i - 1][6]));
    } else {
        // A refused insert must leave the row as it was, not half shifted.
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(same_cell(g[i][6], before[i][6]));
    }
    expect_unchanged_but(g, before, [](int, int y) { return y == 6; });
}

// Insertion is refused when column 9 is occupied, and a lone link counts as occupying it. An empty
// column 9 is pushed out: inserting 14 at column 4 of 1 2 3 4 5 6 7 8 12 0 moves 5 to 12 one
// column right, and 12 ends in column 9. An id that no element has, such as -4, counts as empty
// and is lost.
INSTANTIATE_TEST_SUITE_P(Table, Insert,
                         ::testing::Values(InsertCase{"contact before a wire run",
                                                      {1, 11, 11, 0, 0, 0, 0, 0, 0, 0},
                                                      0,
                                                      3,
                                                      1,
                                                      {3, 1, 11, 11, 0, 0, 0, 0, 0, 0}},
                                           InsertCase{"column 9 holds a coil",
                                                      {1, 11, 11, 11, 11, 11, 11, 11, 11, 9},
                                                      2,
                                                      3,
                                                      0,
                                                      {1, 11, 11, 11, 11, 11, 11, 11, 11, 9}},
                                           InsertCase{"column 9 holds only a link",
                                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 13},
                                                      0,
                                                      1,
                                                      0,
                                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 13}},
                                           InsertCase{"columns 0-8 full",
                                                      {1, 2, 3, 4, 5, 6, 7, 8, 12, 0},
                                                      4,
                                                      14,
                                                      1,
                                                      {1, 2, 3, 4, 14, 5, 6, 7, 8, 12}},
                                           InsertCase{"at column 9, empty",
                                                      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                      9,
                                                      9,
                                                      1,
                                                      {1, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
                                           InsertCase{"a link moves with its cell",
                                                      {14, 26, 0, 0, 0, 0, 0, 0, 0, 0},
                                                      1,
                                                      3,
                                                      1,
                                                      {14, 3, 26, 0, 0, 0, 0, 0, 0, 0}},
                                           InsertCase{
                                               "column 9 holds an id no element has: an empty cell",
                                               {0, 0, 0, 0, 0, 0, 0, 0, 0, -4},
                                               0,
                                               1,
                                               1,
                                               {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));

// ---------------------------------------------------------------- outside the grid

// A cell outside the grid is a caller's mistake: a checked build stops on it,
// a release build changes nothing.
TEST(Edit, CoordinatesOutsideTheGridChangeNothing) {
    Grid g, before;
    fill_pattern(g, 13);
    copy_grid(g, before);
    Cell clip = cell(2, "CLIP");
    // One step beyond each of the four edges, then the extreme int values, where arithmetic done
    // on a coordinate before its check could overflow.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{10, 0}, std::pair{0, -1}, std::pair{0, 10},
                        std::pair{INT_MIN, INT_MAX}}) {
        // EXPECT_DEATH runs its statement in a child process, so this process lives on with its
        // grid untouched. The `continue` is needed because the plain calls below would stop the
        // test program itself in such a build.
        if constexpr (model::kExpectStops) {
            EXPECT_DEATH(insert_cell(g, x, y, cell(1)), "precondition broken: in_grid");
            EXPECT_DEATH(delete_cell(g, x, y), "precondition broken: in_grid");
            EXPECT_DEATH(cut_cell(g, x, y, clip), "precondition broken: in_grid");
            EXPECT_DEATH(copy_cell(g, x, y, clip), "precondition broken: in_grid");
            EXPECT_DEATH(replace_cell(g, x, y, cell(1)), "precondition broken: in_grid");
            continue;
        }
        // Only insert_cell has its result checked, 0 for refused. The other four are judged by the
        // grid and the clipboard after the loop.
        EXPECT_EQ(insert_cell(g, x, y, cell(1)), 0);
        delete_cell(g, x, y);
        cut_cell(g, x, y, clip);
        copy_cell(g, x, y, clip);
        replace_cell(g, x, y, cell(1));
    }
    // Neither Cut nor Copy may have replaced the clipboard, not even with an empty cell.
    EXPECT_EQ(clip.id, 2);
    // The predicate excuses no cell, so all 100 are compared with the snapshot.
    expect_unchanged_but(g, before, [](int, int) { return false; });
}
