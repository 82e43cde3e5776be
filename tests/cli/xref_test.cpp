// ladder-cli xref: the operand names of a program with their places, and the
// warnings of double coils and refused names.
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/program_builder.h"

using namespace model;

namespace {

// Checks ladder-cli xref from end to end: a list of placed cells becomes a program, is saved as a
// file and is read by the executable, whose listing and warnings are compared as text. Status 0
// means no warnings, 1 at least one, and 2 a file that cannot be read or a wrong call. Warnings
// come after the listing on standard output, while errors go to standard error. Rows and columns
// count from 0 in the cells as in the output.
struct PlacedCell {
    int row, column, id;
    // The parameter defaults to empty, so a plain contact needs four values; coils use it for a
    // preset such as K10.
    std::string name, parameter = "";
};

// Cells that are not named stay as make_program leaves them. Each row must be below rows, so a
// test that goes further down has to pass a larger count.
RowList program_of(const std::vector<PlacedCell>& cells, int rows = kGridRows) {
    RowList program = make_program(rows);
    for (const PlacedCell& c : cells) {
        set_cell(row_at(program.get(), c.row)->cells[c.column], c.id, c.name.c_str(),
                 c.parameter.c_str());
    }
    return program;
}

class Xref : public CliTest {
  protected:
    // Each call writes p.lad anew, so a test can loop over cases; the run has ended before the
    // next one replaces the file.
    CliOutcome xref(const std::vector<PlacedCell>& cells, int rows = kGridRows) {
        return run({"xref", save("p.lad", program_of(cells, rows))});
    }
};

// The words stand in the order of the ids, so kind k is words[k - 1]. Row 12, for example, gives
// kind 3 with kLinkOffset added and must still read 'closed contact'.
TEST_F(Xref, NamesEveryKindAndReadsLinkedCellsAsTheirBaseKind) {
    const char* const words[] = {"contact",
                                 "parallel contact",
                                 "closed contact",
                                 "parallel closed contact",
                                 "falling-edge contact",
                                 "parallel falling-edge contact",
                                 "rising-edge contact",
                                 "parallel rising-edge contact",
                                 "coil",
                                 "box"};
    // Row r holds M<r>: ids 1..10 in rows 0..9, the same kinds with a link below.
    std::vector<PlacedCell> cells;
    // Can be built in row order because M0 to M19 sort by number, which puts M2 before M10.
    std::string expected;
    for (int row = 0; row < 20; ++row) {
        const int kind = row % 10 + 1;
        const int id = kind + (row < 10 ? 0 : kLinkOffset);
        const std::string name = "M" + std::to_string(row);
        // A box names its operand in the parameter; its name is the instruction.
        cells.push_back(kind == kInstructionBox ? PlacedCell{row, 9, id, "SET", name}
                                                : PlacedCell{row, 0, id, name});
        expected += name + ": " + std::to_string(row) + (kind == kInstructionBox ? ",9 " : ",0 ") +
                    words[kind - 1] + "\n";
    }
    // Twenty rows are needed for the cells down to row 19.
    const CliOutcome r = xref(cells, 20);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

// The letters come in the order X, Y, M, S, T, C, not by alphabet. Numbers compare by value, so X2
// precedes X10, and names with equal numbers go by bytes, so X001 precedes X1. Other names follow
// in byte order: '+', Q1, X0A, d0. The input is shuffled on purpose, with Q1 first, so that cell
// order cannot pass for sorting.
TEST_F(Xref, SortsByLetterThenNumberThenBytesWithOtherNamesLast) {
    const CliOutcome r = xref({
        {0, 0, 1, "Q1"},
        {0, 1, 1, "C3"},
        {0, 2, 1, "X10"},
        {0, 3, 1, "T0"},
        {0, 4, 1, "S5"},
        {0, 5, 1, "M100"},
        {0, 6, 1, "X10"},
        {0, 7, 1, "X2"},
        {0, 8, 1, "X001"},
        {1, 0, 1, "X1"},
        {1, 1, 1, "M9"},
        {1, 2, 1, "+"},
        {1, 3, 1, "d0"},
        {1, 4, 1, "X"},
        {1, 5, 1, "X0A"},
        {1, 6, 1, "Y2"},
        {2, 5, 1, "X10"},
        {3, 2, 3, "X1"},
    });
    // A name used more than once gets one line, with its places in order of row, then column. The
    // lone letter X is listed first and draws no warning; the four names at the end draw one each,
    // which makes the status 1.
    EXPECT_EQ(r.out,
              "X: 1,4 contact\n"
              "X001: 0,8 contact\n"
              "X1: 1,0 contact; 3,2 closed contact\n"
              "X2: 0,7 contact\n"
              "X10: 0,2 contact; 0,6 contact; 2,5 contact\n"
              "Y2: 1,6 contact\n"
              "M9: 1,1 contact\n"
              "M100: 0,5 contact\n"
              "S5: 0,4 contact\n"
              "T0: 0,3 contact\n"
              "C3: 0,1 contact\n"
              "+: 1,2 contact\n"
              "Q1: 0,0 contact\n"
              "X0A: 1,5 contact\n"
              "d0: 1,3 contact\n"
              "warning: +: wrong letter\n"
              "warning: Q1: wrong letter\n"
              "warning: X0A: not a number after the letter\n"
              "warning: d0: wrong letter\n");
    EXPECT_EQ(r.exit_code, 1);
}

// Only contacts, coils and boxes carry operands: leftover text of emptied
// cells, wires, inverters, links and ids no element has are not listed, nor
// a coil's parameter or a box without one.
TEST_F(Xref, ListsOnlyTheOperandsOfContactsCoilsAndBoxes) {
    // Only X0 and T0 may appear. K10 is a coil's parameter, END is a box without an operand, and
    // the other cells carry text under ids that are no contact, coil or box: 0, -1, 27 and 0x7FFF.
    std::vector<PlacedCell> cells = {
        {0, 0, 1, "X0"},  {0, 9, 9, "T0", "K10"}, {1, 9, 10, "END"},    {2, 0, 0, "X5", "Y5"},
        {3, 0, -1, "X6"}, {3, 1, 27, "X7"},       {3, 2, 0x7FFF, "X8"},
    };
    // The remainder by 10 gives these ids the columns 1 to 6, so none overwrites another in row 4.
    for (int id : {11, 12, 13, 24, 25, 26}) cells.push_back({4, id % 10, id, "M1", "M2"});
    const CliOutcome r = xref(cells);
    EXPECT_EQ(r.out, "X0: 0,0 contact\nT0: 0,9 coil\n");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(Xref, WarnsOfAnOutputDrivenByMoreThanOneCoil) {
    struct Case {
        const char* what;
        std::vector<PlacedCell> cells;
        std::string out;
        int exit_code;
    };
    // A coil with nothing before it: the list hands it what the rung above left.
    const auto lone = [](int row, const std::string& output) {
        return "warning: row " + std::to_string(row) +
               ": the instruction list reads this network as " + output +
               " = previous, the picture as " + output +
               " = 0; start the rung with a contact in column 0\n";
    };
    // A contact only reads the output and a SET box is not a coil, so neither makes a double coil;
    // the box case ends with 1 because of the two rung warnings alone. Y1 and Y001 count as one
    // output: they are listed apart but share a warning, and the rung warnings call both Y1. A
    // coil with kLinkOffset added counts as a coil.
    const Case cases[] = {
        {"two coils",
         {{0, 9, 9, "Y0"}, {3, 9, 9, "Y0"}},
         "Y0: 0,9 coil; 3,9 coil\nwarning: Y0: double coil: 0,9; 3,9\n" + lone(0, "Y0") +
             lone(3, "Y0"),
         1},
        {"a coil and a contact",
         {{0, 9, 9, "Y0"}, {1, 0, 1, "Y0"}},
         "Y0: 0,9 coil; 1,0 contact\n",
         0},
        {"a coil and a box",
         {{0, 9, 9, "Y0"}, {1, 9, 10, "SET", "Y0"}},
         "Y0: 0,9 coil; 1,9 box\n" + lone(0, "Y0") + lone(1, "SET Y0"),
         1},
        {"one output written two ways",
         {{0, 9, 9, "Y1"}, {2, 9, 9, "Y001"}},
         "Y001: 2,9 coil\nY1: 0,9 coil\nwarning: Y001, Y1: double coil: 0,9; 2,9\n" +
             lone(0, "Y1") + lone(2, "Y1"),
         1},
        {"three coils, one carrying a link",
         {{0, 9, 9, "T0", "K10"}, {1, 9, 9, "T0", "K20"}, {2, 9, 9 + kLinkOffset, "T0"}},
         "T0: 0,9 coil; 1,9 coil; 2,9 coil\nwarning: T0: double coil: 0,9; 1,9; 2,9\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliOutcome r = xref(c.cells);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.exit_code, c.exit_code);
    }
}

// A refused name is still listed with its place; the warning is added and turns the status to 1.
TEST_F(Xref, WarnsOfNamesTheOperandRulesRefuse) {
    struct Case {
        PlacedCell cell;
        std::string out;  // the place line, then the warning
        int exit_code;
    };
    // X377 and X378 mark the edge of the range for X. Letters must be capitals, so x1 fails on its
    // letter, and the minus in X-1 is no digit. An empty name is shown as two quotes so that its
    // line can still be read. For a box the operand is judged, not the instruction. In escaped
    // names a backslash is doubled and other special bytes become \x and two hex digits, so a
    // blank is \x20.
    const Case cases[] = {
        {{0, 0, 1, "X377"}, "X377: 0,0 contact\n", 0},
        {{0, 0, 1, "X378"}, "X378: 0,0 contact\nwarning: X378: out of range\n", 1},
        {{0, 9, 9, "C256"}, "C256: 0,9 coil\nwarning: C256: out of range\n", 1},
        {{0, 0, 1, "D0"}, "D0: 0,0 contact\nwarning: D0: wrong letter\n", 1},
        {{0, 0, 1, "x1"}, "x1: 0,0 contact\nwarning: x1: wrong letter\n", 1},
        {{0, 0, 1, "X-1"}, "X-1: 0,0 contact\nwarning: X-1: not a number after the letter\n", 1},
        {{0, 0, 1, ""}, "\"\": 0,0 contact\nwarning: \"\": empty name\n", 1},
        {{0, 9, 10, "SET", "Q1"}, "Q1: 0,9 box\nwarning: Q1: wrong letter\n", 1},
        // Blanks, separators and bytes outside printable ASCII are escaped.
        {{0, 0, 1, "A B:C;\\,\""},
         "A\\x20B\\x3AC\\x3B\\\\\\x2C\\x22: 0,0 contact\n"
         "warning: A\\x20B\\x3AC\\x3B\\\\\\x2C\\x22: wrong letter\n",
         1},
        {{0, 0, 1, "\xB0\xA1\x7F"},
         "\\xB0\\xA1\\x7F: 0,0 contact\nwarning: \\xB0\\xA1\\x7F: wrong letter\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const CliOutcome r = xref({c.cell});
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, c.exit_code);
    }
}

// A grid without a single operand is not an error: no heading or notice is printed.
TEST_F(Xref, AProgramWithoutOperandsPrintsNothing) {
    const CliOutcome r = xref({});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(Xref, BadFilesAndWrongCallsFailWithExit2) {
    const std::string missing = (dir / "missing.lad").string();
    // With 421 bytes the file ends inside a record. It must be refused as a whole, with nothing
    // listed.
    const std::string partial = write_bytes("partial.lad", std::string(421, '\0'));
    // Both reasons are made std::string so that the two pairs have the same type, which the braced
    // list needs.
    for (const auto& [file, reason] :
         {std::pair{missing, std::string("No such file or directory")},
          std::pair{partial, std::string(describe(ReadError::partial_record))}}) {
        const CliOutcome r = run({"xref", file});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, file_line(file, reason));
    }
    // xref takes exactly one file: none and two are both wrong calls, even though the file named
    // here exists.
    for (const std::vector<std::string>& call :
         {std::vector<std::string>{"xref"}, {"xref", partial, partial}}) {
        expect_wrong_call(run(call));
    }
    EXPECT_NE(run({"--help"}).out.find("xref FILE"), std::string::npos);
}

}  // namespace
