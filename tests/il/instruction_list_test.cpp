// Translation of the view grid into the instruction table.
#include "il/instruction_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/expect.h"
#include "tests/support/program_builder.h"

using namespace model;
using namespace il;

namespace {

// Column comes before row, in the order the grid is indexed. The texts default to empty, so a wire
// needs just three numbers.
struct PlacedCell {
    int x, y, id;
    const char* name = "";
    const char* parameter = "";
};
using Cells = std::vector<PlacedCell>;
using Lines = std::vector<std::string>;

// Both ends are included, and a start beyond the end gives no cells.
Cells wires(int y, int from, int to) {
    Cells cells;
    for (int x = from; x <= to; ++x) cells.push_back({x, y, kHorizontalWire});
    return cells;
}

// Keeps the order of the two lists, which matters when both name the same place: translate_cells
// sets cells in turn, so the later one wins.
Cells operator+(Cells a, const Cells& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Translation {
    Lines table;  // all 100 lines
    int next_instruction;
};

// Starts from an empty grid, a table of NOP lines and index 0, so no case depends on an earlier
// one. translate_grid writes into the table and advances next, so the result is built only after
// the call. The lines are copied into strings because the table is local.
Translation translate_cells(const Cells& cells) {
    Grid grid;
    clear_grid(grid);
    for (const PlacedCell& c : cells) set_cell(grid[c.x][c.y], c.id, c.name, c.parameter);
    InstructionTable instructions;
    std::int16_t next = 0;
    clear_instructions(instructions);
    translate_grid(grid, {instructions, next});
    Translation result{{}, next};
    for (const auto& line : instructions) result.table.emplace_back(line);
    return result;
}

// The written lines followed by "NOP" up to line 99.
Lines padded(Lines lines) {
    // A list longer than the table would be cut here, so an expected list must not exceed
    // kInstructionLines.
    lines.resize(kInstructionLines, "NOP");
    return lines;
}

// Lines holds just the leading lines that differ from the NOP filling. The next instruction is
// listed separately because written NOPs advance it too: an empty grid has no lines to list yet
// ends at 99.
struct Case {
    const char* what;
    Cells cells;
    Lines lines;
    int next_instruction;
};

void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Translation t = translate_cells(c.cells);
        EXPECT_EQ(t.table, padded(c.lines));
        EXPECT_EQ(t.next_instruction, c.next_instruction);
    }
}

TEST(Translate, WorkedExamples) {
    // A contact line has two blanks after its mnemonic and an output line one; a box puts two
    // between its name and its parameter. A branch contact is written straight after the contact
    // above it, so X2 under column 0 gives its OR line before "AND  X1". It counts as a branch if
    // it is a parallel contact or if links close it; when both hold, as in the case with "OR  X2"
    // twice, each test writes its own line.
    expect_cases({
        {"series rung",
         Cells{{0, 0, kContactNo, "X0"}, {1, 0, kContactNc, "X1"}, {9, 0, kOutputCoil, "Y0"}} +
             wires(0, 2, 8),
         {"LD  X0", "ANDI  X1", "OUT Y0"},
         3},
        {"parallel contact under column 0, then a box rung two rows down",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kContactNo, "X1"},
               {9, 0, kOutputCoil, "Y0"},
               {0, 1, kContactNoParallel, "X2"},
               {0, 2, kContactNo, "X3"},
               {9, 2, kInstructionBox, "END"}} +
             wires(0, 2, 8) + wires(2, 1, 8),
         {"LD  X0", "OR  X2", "AND  X1", "OUT Y0", "LD  X3", "END  "},
         6},
        {"branch closed by a linked wire",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kHorizontalWire + kLinkOffset},
               {2, 0, kContactNo, "X1"},
               {9, 0, kOutputCoil, "Y1"},
               {0, 1, kContactNo, "X2"}} +
             wires(0, 3, 8),
         {"LD  X0", "OR  X2", "AND  X1", "OUT Y1"},
         4},
        {"coil with a parameter",
         Cells{{0, 0, kContactNo, "X0"}, {9, 0, kOutputCoil, "T0", "K10"}} + wires(0, 1, 8),
         {"LD  X0", "OUT T0 K10"},
         2},
        {"rising edge and a box with a parameter",
         Cells{{0, 0, kContactRise, "X1"}, {9, 0, kInstructionBox, "SET", "Y2"}} + wires(0, 1, 8),
         {"LDP  X1", "SET  Y2"},
         2},
        {"parallel contact under column 1",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kContactNo, "X1"},
               {2, 0, kContactNo, "X3"},
               {9, 0, kOutputCoil, "Y0"},
               {1, 1, kContactNoParallel, "X2"}} +
             wires(0, 3, 8),
         {"LD  X0", "AND  X1", "OR  X2", "AND  X3", "OUT Y0"},
         5},
        {"both branch tests of column 0 hold: the OR line twice",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kHorizontalWire + kLinkOffset},
               {9, 0, kOutputCoil, "Y0"},
               {0, 1, kContactNoParallel, "X2"}} +
             wires(0, 2, 8),
         {"LD  X0", "OR  X2", "OR  X2", "OUT Y0"},
         4},
        {"top-left cell empty: one NOP", Cells{{1, 0, kContactNo, "X0"}}, {}, 1},
        {"empty grid: a NOP for every cell", Cells{}, {}, 99},
    });
}

TEST(Translate, EdgeCases) {
    // A contact and wires up to column 8, for the cases that vary the output column or the row
    // below.
    const Cells rung_head = Cells{{0, 0, kContactNo, "X0"}} + wires(0, 1, 8);
    // With the top-left cell empty, the counts equal the number of empty cells before the first
    // filled one, row by row: one for a contact in column 1, ten when the rung starts in row 1. In
    // the branch row case the link in column 1 makes row 1 a branch row, yet X5 is not closed on
    // its right, so X5 and Y5 write nothing and translation resumes at row 2. Without any link,
    // row 1 is a main row and its contact in column 3 is written as ANDI with no LD before it.
    expect_cases({
        {"top-left empty, a full rung below: only NOP lines",
         Cells{{0, 1, kContactNo, "X0"}, {9, 1, kOutputCoil, "Y0"}} + wires(1, 1, 8),
         {},
         10},
        {"wire in column 9 is an output",
         rung_head + Cells{{9, 0, kHorizontalWire, "W"}},
         {"LD  X0", "OUT W"},
         2},
        {"contact with an empty name in column 9",
         rung_head + Cells{{9, 0, kContactNo}},
         {"LD  X0", "OUT "},
         2},
        {"coil and box outside column 9 write nothing",
         Cells{{0, 0, kContactNo, "X0"}, {1, 0, kOutputCoil, "Y0"}, {2, 0, kInstructionBox, "END"}},
         {"LD  X0"},
         1},
        {"inverter: empty name keeps both blanks; column 0 gives nothing",
         Cells{{0, 0, kPowerInverter, "I"}, {3, 0, kPowerInverter}},
         {"INV  "},
         1},
        {"box without parameter keeps both blanks",
         rung_head + Cells{{9, 0, kInstructionBox, "END"}},
         {"LD  X0", "END  "},
         2},
        {"parallel contact in a main row gives nothing",
         Cells{
             {0, 0, kContactNo, "X0"}, {1, 0, kContactNoParallel, "X1"}, {9, 0, kOutputCoil, "Y0"}},
         {"LD  X0", "OUT Y0"},
         2},
        {"a branch row is never a main row, even when the branch writes nothing",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kHorizontalWire + kLinkOffset},
               {9, 0, kOutputCoil, "Y0"},
               {1, 1, kContactNo, "X5"},
               {9, 1, kOutputCoil, "Y5"},
               {0, 2, kContactNo, "X6"},
               {9, 2, kOutputCoil, "Y6"}} +
             wires(0, 2, 8),
         {"LD  X0", "OUT Y0", "LD  X6", "OUT Y6"},
         4},
        {"series contact below without a closing link is no branch",
         rung_head +
             Cells{{9, 0, kOutputCoil, "Y0"}, {3, 1, kContactNc, "X7"}, {9, 1, kOutputCoil, "Y7"}},
         {"LD  X0", "OUT Y0", "ANDI  X7", "OUT Y7"},
         4},
        {"longest lines are kept whole",
         rung_head +
             Cells{{9, 0, kOutputCoil, "Y12345678", "K12345678"},
                   {0, 1, kContactNo, "X0"},
                   {9, 1, kInstructionBox, "ABCDEFGHI", "K12345678"}} +
             wires(1, 1, 8),
         {"LD  X0", "OUT Y12345678 K12345678", "LD  X0", "ABCDEFGHI  K12345678"},
         4},
    });
}

// A cell carrying a link is translated as its base kind; the link tests
// still read the raw id.
TEST(Translate, LinkedCellsUseTheirBaseKind) {
    // The closing rule depends on the column. Under column 0 a link on the cell to the upper right
    // is enough, as "ORI  X2" shows; in columns 1 to 8 the cell above must be linked too. In the
    // five-line case X4 lies under two linked cells and becomes an OR, while X5 has a plain
    // contact to its upper right and writes nothing. With X1 unlinked no branch closes, so row 1
    // is a main row and X4 is written as an AND.
    expect_cases({
        {"linked normally-open contact loads in column 0",
         Cells{{0, 0, kContactNo + kLinkOffset, "X0"}, {9, 0, kOutputCoil, "Y0"}} + wires(0, 1, 8),
         {"LD  X0", "OUT Y0"},
         2},
        {"linked normally-closed contact in columns 1-8",
         Cells{{0, 0, kContactNo, "X0"},
               {4, 0, kContactNc + kLinkOffset, "X4"},
               {8, 0, kContactNc + kLinkOffset, "X8"},
               {5, 0, kPowerInverter + kLinkOffset}},
         {"LD  X0", "ANDI  X4", "INV  ", "ANDI  X8"},
         4},
        {"linked parallel contact in a branch row gives its OR form",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kContactFall, "X1"},
               {0, 1, kContactRiseParallel + kLinkOffset, "X2"},
               {1, 1, kContactFallParallel + kLinkOffset, "X3"}},
         {"LD  X0", "ORP  X2", "ANDF  X1", "ORF  X3"},
         4},
        {"linked series contact closed by a link gives its OR form",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kHorizontalWire + kLinkOffset},
               {0, 1, kContactNc + kLinkOffset, "X2"}},
         {"LD  X0", "ORI  X2"},
         2},
        {"in columns 1-8 a link on both cells closes the branch",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kContactNo + kLinkOffset, "X1"},
               {2, 0, kContactNo + kLinkOffset, "X2"},
               {3, 0, kContactNo, "X3"},
               {1, 1, kContactNo, "X4"},
               {2, 1, kContactNo, "X5"}},
         {"LD  X0", "AND  X1", "OR  X4", "AND  X2", "AND  X3"},
         5},
        {"in columns 1-8 a link on the right cell alone closes nothing",
         Cells{{0, 0, kContactNo, "X0"},
               {1, 0, kContactNo, "X1"},
               {2, 0, kContactNo + kLinkOffset, "X2"},
               {1, 1, kContactNo, "X4"}},
         {"LD  X0", "AND  X1", "AND  X2", "AND  X4"},
         4},
    });
}

// In column 9 only a box, linked or not, writes its own name as the instruction. Other filled
// cells, vertical links included, are written as OUT with the name as operand.
TEST(Translate, OutputColumnReadsLinkedCellsAsTheirBaseKind) {
    struct Output {
        int id;
        const char* line;
    };
    const Output outputs[] = {
        {kInstructionBox + kLinkOffset, "PLS  K1"},
        {kOutputCoil + kLinkOffset, "OUT PLS K1"},
        {kContactNo + kLinkOffset, "OUT PLS K1"},
        {kVerticalLink, "OUT PLS K1"},
        {kDoubleLink, "OUT PLS K1"},
        {kInstructionBox, "PLS  K1"},
    };
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.id);
        const Translation t = translate_cells(
            Cells{{0, 0, kContactNo, "X0"}, {9, 0, o.id, "PLS", "K1"}} + wires(0, 1, 8));
        EXPECT_EQ(t.table, padded({"LD  X0", o.line}));
    }
    // The id decides, not the texts: an emptied cell that still holds a name and a parameter
    // writes no line.
    const Translation empty = translate_cells(
        Cells{{0, 0, kContactNo, "X0"}, {9, 0, kEmptyCell, "PLS", "K1"}} + wires(0, 1, 8));
    EXPECT_EQ(empty.table, padded({"LD  X0"}));
}

// A cell whose id no element has translates as an empty cell with the same
// texts, wherever it stands: in the start check, in a main row, as a branch
// cell, as a closing link, in the output column.
TEST(Translate, IdsNoElementHasAreEmptyCells) {
    // One grid that puts a cell in each role: the start cell, branch contacts of both kinds,
    // linked cells that close a branch, an inverter, a box and a coil with a parameter.
    const Cells branches = Cells{{0, 0, kContactNo, "X0"},
                                 {1, 0, kHorizontalWire + kLinkOffset, "W1"},
                                 {2, 0, kContactNc + kLinkOffset, "X1"},
                                 {3, 0, kContactFall + kLinkOffset, "X3"},
                                 {4, 0, kPowerInverter, "I4"},
                                 {9, 0, kInstructionBox, "SET", "Y2"},
                                 {0, 1, kContactNo, "X2"},
                                 {2, 1, kContactRise, "X4"},
                                 {4, 1, kContactNoParallel, "X5"},
                                 {0, 2, kContactRise, "X6"},
                                 {9, 2, kOutputCoil, "Y0", "K1"}} +
                           wires(0, 5, 8) + wires(2, 1, 8);
    for (std::size_t k = 0; k < branches.size(); ++k) {
        Cells emptied = branches;
        // Only the id changes; name and parameter stay, so both translations see the same texts.
        // For the first cell the expected result is a table of NOP lines with the index at 1,
        // because the top-left cell then counts as empty.
        emptied[k].id = kEmptyCell;
        const Translation expected = translate_cells(emptied);
        for (const int id : kForeignIds) {
            SCOPED_TRACE("cell (" + std::to_string(branches[k].x) + ", " +
                         std::to_string(branches[k].y) + ") id " + std::to_string(id));
            Cells foreign = branches;
            foreign[k].id = id;
            const Translation t = translate_cells(foreign);
            EXPECT_EQ(t.table, expected.table);
            EXPECT_EQ(t.next_instruction, expected.next_instruction);
        }
    }
    // A rung whose contact has such an id: the top-left cell is empty.
    expect_cases({{"id 27 named X0 in column 0",
                   Cells{{0, 0, 27, "X0"}, {9, 0, kOutputCoil, "Y0"}} + wires(0, 1, 8),
                   {"NOP"},
                   1}});
}

// Row 9 has no row below it in the grid: its branch tests see an empty cell,
// not the parallel contact that follows the end of column 0 in memory.
TEST(Translate, LastGridRowSeesAnEmptyCellBelow) {
    // The links in row 9 are there to make the branch tests look below it. The grid is indexed
    // column first, so one place past (0, 9) would be (1, 0), where ALIAS stands; reading it would
    // put an OR line for ALIAS after "LD  X9". In row 0 that parallel contact writes nothing.
    const Translation t = translate_cells(Cells{{0, 0, kContactNo, "X0"},
                                                {1, 0, kContactNoParallel, "ALIAS"},
                                                {0, 9, kContactNo, "X9"},
                                                {1, 9, kHorizontalWire + kLinkOffset},
                                                {2, 9, kContactNo + kLinkOffset, "X8"},
                                                {3, 9, kContactNo + kLinkOffset, "X7"},
                                                {9, 9, kOutputCoil, "Y9"}});
    // X8 and X7 are both linked, yet no OR line follows "AND  X8", since nothing lies below them.
    EXPECT_EQ(t.table, padded({"LD  X0", "LD  X9", "AND  X8", "AND  X7", "OUT Y9"}));
}

// Pairs of rows of ten instructions plus 17 branch lines: 135 in all, more
// than the table holds.
TEST(Translate, LinesPastTheHundredthOverwriteLine99) {
    Cells cells;
    for (int pair = 0; pair < 5; ++pair) {
        const int y = 2 * pair;
        for (int x = 0; x < 9; ++x) {
            // The upper contact is linked and the one below it is a parallel contact, so in
            // columns 0 to 7 both branch tests hold and two OR lines follow. In column 8 the coil
            // to the right has no link and one OR line is written: 8 * 2 + 1 = 17 for each pair.
            cells.push_back({x, y, kContactNo + kLinkOffset, "M"});
            cells.push_back({x, y + 1, kContactNoParallel, "P"});
        }
        // The very last instruction gets a name of its own, so it can be told from the ones it
        // overwrites.
        cells.push_back({9, y, kOutputCoil, pair == 4 ? "LAST" : "Y"});
    }
    // The 99th instruction is the second OR line of cell (5, 7).
    cells.push_back({5, 7, kContactNoParallel, "N99"});
    // Three pairs give 3 * 27 = 81 instructions. In the fourth, each column before 8 takes three,
    // so column 5 begins after 81 + 15 = 96: its AND is the 97th and its OR lines are the 98th and
    // 99th, the latter at index 98. N99 replaces the P set earlier at the same place.
    const Translation t = translate_cells(cells);
    EXPECT_EQ(t.next_instruction, 99);
    EXPECT_EQ(t.table[0], "LD  M");
    EXPECT_EQ(t.table[98], "OR  N99");
    // The index stays at 99 from here on, so each further instruction replaces the one before it
    // and the final coil remains.
    EXPECT_EQ(t.table[99], "OUT LAST");
}

TEST(WriteToCmd, StopsAtTheLastLine) {
    InstructionTable table;
    clear_instructions(table);
    std::int16_t index = 0;
    // Writes 0 to 98 fill the lines of the same number and bring the index to 99. Write 99 goes to
    // the last line without moving the index, and write 100 replaces it.
    for (int k = 0; k < 101; ++k) write_instruction(std::to_string(k).c_str(), table, &index);
    EXPECT_EQ(index, 99);
    EXPECT_STREQ(table[0], "0");
    EXPECT_STREQ(table[98], "98");
    EXPECT_STREQ(table[99], "100");
}

TEST(WriteToCmd, KeepsTwentyThreeCharactersAndCutsLonger) {
    InstructionTable table;
    clear_instructions(table);
    std::int16_t index = 0;
    write_instruction("OUT Y12345678 K12345678", table, &index);
    // This text is 24 characters long, one more than a line keeps, so its final 9 is dropped. The
    // index still advances by one for a shortened line.
    write_instruction("OUT Y12345678 K123456789", table, &index);
    EXPECT_STREQ(table[0], "OUT Y12345678 K12345678");
    EXPECT_STREQ(table[1], "OUT Y12345678 K12345678");
    EXPECT_EQ(index, 2);
}

// An index outside the table is a caller's mistake: a checked build stops on
// it, a release build writes the nearest line.
TEST(WriteToCmd, IndexOutsideTheTableWritesItsNearestLine) {
    InstructionTable table;
    clear_instructions(table);
    std::int16_t low = -5, high = 500;
    // A death test runs its statement in a child process, so the table here stays untouched. The
    // return is needed because the calls below would stop the test itself in a checked build.
    if constexpr (model::kExpectStops) {
        EXPECT_DEATH(write_instruction("A", table, &low), "precondition broken");
        EXPECT_DEATH(write_instruction("B", table, &high), "precondition broken");
        return;
    }
    write_instruction("A", table, &low);
    write_instruction("B", table, &high);
    EXPECT_STREQ(table[0], "A");
    EXPECT_STREQ(table[99], "B");
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 99);
}

TEST(CmdTableIni, EveryLineReadsNop) {
    InstructionTable table;
    // Filled with a letter and no terminator, so a line reads NOP only if clear_instructions
    // writes both the word and its closing zero.
    std::memset(table, 'x', sizeof table);
    clear_instructions(table);
    for (const auto& line : table) EXPECT_STREQ(line, "NOP");
}

}  // namespace
