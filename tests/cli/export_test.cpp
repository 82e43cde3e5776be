// ladder-cli export, run as a user runs it: the examples' Structured Text
// held to what export writes, the format, name and interval options, the
// refusals. That the text compiles and runs as the simulator does is shown by
// the iec tests (tests/sim/iec).
#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"
#include "tests/sim/grid_text.h"

namespace {

class Export : public CliTest {
  protected:
    std::string latch(const std::string& name = "latch.lad") {
        return save(name, program_from({"1:X0 3:X1 - - - - - - - 9:Y0", "2:Y0"}));
    }
};

class ExampleText : public Export, public ::testing::WithParamInterface<const char*> {};

// Each example's .st is what export writes from its program file.
TEST_P(ExampleText, IsWhatExportWrites) {
    const std::string base = std::string(LADDER_SOURCE_DIR) + "/examples/" + GetParam();
    const CliOutcome outcome = run({"export", base + ".lad", "-", "--to", "st"});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, read_file(base + ".st"));
}

INSTANTIATE_TEST_SUITE_P(Programs, ExampleText,
                         ::testing::Values("latch", "timer", "counter", "rung"));

TEST_F(Export, FormatNameAndIntervalFromTheCall) {
    const std::string out = (dir / "out.st").string();
    const CliOutcome outcome = run({"export", latch("my-start stop.lad"), out, "--scan-ms", "50"});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const std::string text = read_file(out);
    EXPECT_NE(text.find("PROGRAM my_start_stop\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TASK task0(INTERVAL := T#50ms, PRIORITY := 0);"), std::string::npos);
    EXPECT_NE(text.find("PROGRAM instance0 WITH task0 : my_start_stop;"), std::string::npos);
    EXPECT_NE(text.find("X1 AT %IX0.1 : BOOL;"), std::string::npos);

    const CliOutcome named = run({"export", latch(), "-", "--to", "st", "--name", "Door_2"});
    ASSERT_EQ(named.exit_code, 0) << named.err;
    EXPECT_NE(named.out.find("PROGRAM Door_2\n"), std::string::npos);
}

// A base name that is no identifier, or names something the compiler or the
// text already has, is made one.
TEST_F(Export, NamesFromFilesAreIdentifiers) {
    const struct {
        const char* file;
        const char* program;
    } cases[] = {
        {"2way.lad", "ladder_2way"},
        {"pid.lad", "ladder_pid"},
        {"x0.lad", "ladder_x0"},
        {"__a__b_.lad", "a_b"},
        {"int_limit.lad", "ladder_int_limit"},
        {"..lad", "ladder"},
        {"ton.v2.lad", "ladder_ton_v2"},
    };
    for (const auto& c : cases) {
        const CliOutcome outcome = run({"export", latch(c.file), "-", "--to", "st"});
        ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("PROGRAM " + std::string(c.program) + "\n"), std::string::npos)
            << c.file << "\n"
            << outcome.out;
    }
}

TEST_F(Export, WrongCalls) {
    const std::string program = latch();
    const std::vector<std::vector<std::string>> calls = {
        {"export", program, "-"},                                  // no format
        {"export", program, (dir / "out.txt").string()},           // none from the name
        {"export", program, "-", "--to", "pdf"},                   //
        {"export", program, "-", "--to", "st", "--scan-ms", "0"},  //
        {"export", program, "-", "--to", "st", "--scan-ms", "60001"},
        {"export", program, "-", "--to", "st", "--name", "1st"},
        {"export", program, "-", "--to", "st", "--name", "a__b"},
        {"export", program, "-", "--to", "st", "--name", "TON"},
        {"export", program, "-", "--to", "st", "--name", "T3_ms"},
        {"export", program},
    };
    for (const std::vector<std::string>& call : calls) {
        SCOPED_TRACE(call.back());
        expect_wrong_call(run(call));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
}

TEST_F(Export, RefusedProgramsGiveTheSimulatorsReason) {
    const std::string program = save("x.lad", program_from({"1:X0 - - - - - - - - 9:X1"}));
    const std::string out = (dir / "x.st").string();
    const CliOutcome outcome = run({"export", program, out});
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              file_line(program, "cannot run: row 0 column 9: a coil cannot drive an input 'X1'"));
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(run({"export", (dir / "missing.lad").string(), out}).exit_code, 2);
}

}  // namespace
