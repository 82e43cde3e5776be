// ladder-cli diff: the rows and cells in which one program differs from
// another.
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/program_builder.h"

using namespace model;

namespace {

using Diff = CliTest;

// A program of `rows` rows whose cells are all empty but for row 0: X0 in
// column 0 and the coil T0 K10 in column 9.
RowList sample(int rows = kGridRows) {
    RowList program = make_program(rows);
    set_cell(program->cells[0], kContactNo, "X0");
    set_cell(program->cells[9], kOutputCoil, "T0", "K10");
    return program;
}

TEST_F(Diff, EqualProgramsGiveNoOutput) {
    const std::string file = save("a.lad", sample());
    // The spare_text field and the bytes after a text's end carry nothing.
    std::string noise = read_file(file);
    noise[22] = 'm';  // spare_text of row 0, column 0
    noise[5] = 'z';   // the name field holds 'X', '0', NUL, then free bytes
    const std::string files[] = {save("b.lad", sample()), write_bytes("noise.lad", noise)};
    for (const std::string& other : files) {
        SCOPED_TRACE(other);
        const CliOutcome r = run({"diff", file, other});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
    }
}

TEST_F(Diff, PrintsEachChangedCellUnderItsRow) {
    RowList changed = sample();
    set_cell(changed->cells[0], kContactNc, "X0");
    set_cell(changed->cells[9], kOutputCoil, "T0", "K20");
    set_cell(row_at(changed.get(), 2)->cells[9], kOutputCoil, "Y1");
    // An emptied cell's leftover text is still part of the program.
    set_cell(row_at(changed.get(), 5)->cells[3], kEmptyCell, "X5");
    RowList old = sample();
    set_cell(row_at(old.get(), 2)->cells[9], kOutputCoil, "Y0");

    const CliOutcome r = run({"diff", save("old.lad", old), save("new.lad", changed)});
    EXPECT_EQ(r.out,
              "row 0\n"
              "  0: 1:X0: -> 3:X0:\n"
              "  9: 9:T0:K10 -> 9:T0:K20\n"
              "row 2\n"
              "  9: 9:Y0: -> 9:Y1:\n"
              "row 5\n"
              "  3: 0:: -> 0:X5:\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 1);
}

// A row that one program lacks is reported with its cells that are not blank.
TEST_F(Diff, ReportsRowsOfOneProgramOnlyAsAddedOrRemoved) {
    RowList longer = sample(13);
    set_cell(row_at(longer.get(), 12)->cells[0], kContactNo + kLinkOffset, "X5");
    set_cell(row_at(longer.get(), 12)->cells[9], kInstructionBox, "SET", "Y5");
    const std::string short_file = save("short.lad", sample());
    const std::string long_file = save("long.lad", longer);
    const std::string rows = "  0: 14:X5:\n  9: 10:SET:Y5\n";

    const CliOutcome added = run({"diff", short_file, long_file});
    EXPECT_EQ(added.out, "row 10 added\nrow 11 added\nrow 12 added\n" + rows);
    EXPECT_EQ(added.exit_code, 1);
    const CliOutcome removed = run({"diff", long_file, short_file});
    EXPECT_EQ(removed.out, "row 10 removed\nrow 11 removed\nrow 12 removed\n" + rows);
    EXPECT_EQ(removed.exit_code, 1);
}

TEST_F(Diff, BadFilesOnEitherSideFailWithTheReason) {
    const std::string good = save("good.lad", sample());
    const std::string missing = (dir / "missing.lad").string();
    const std::string partial = write_bytes("partial.lad", std::string(419, '\0'));
    const std::string missing_line = file_line(missing, "No such file or directory");
    const std::string partial_line = file_line(partial, describe(ReadError::partial_record));
    struct Case {
        std::string old_file, new_file;
        std::vector<std::string> lines;  // every bad file is named
    };
    const Case cases[] = {
        {missing, good, {missing_line}},
        {good, partial, {partial_line}},
        {missing, partial, {missing_line, partial_line}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old_file + " " + c.new_file);
        const CliOutcome r = run({"diff", c.old_file, c.new_file});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        std::string lines;
        for (const std::string& line : c.lines) lines += line;
        EXPECT_EQ(r.err, lines);
    }
}

TEST_F(Diff, WrongCallsSaySoInOneLine) {
    const std::string file = save("a.lad", sample());
    for (const std::vector<std::string>& call :
         {std::vector<std::string>{"diff"}, {"diff", file}, {"diff", file, file, file}}) {
        SCOPED_TRACE(call.size());
        expect_wrong_call(run(call));
    }
    EXPECT_NE(run({"--help"}).out.find("diff OLD NEW"), std::string::npos);
}

}  // namespace
