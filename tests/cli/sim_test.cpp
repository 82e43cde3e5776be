// ladder-cli sim, run as a user runs it: change lines, expectations, exit
// codes, script errors, the VCD (loaded back through GTKWave's converters)
// and the example programs with their scripts.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/cli/cli_runner.h"
#include "tests/sim/grid_text.h"

namespace {

class Sim : public CliTest {
  protected:
    std::string script(const std::string& text) { return write_bytes("run.script", text); }
    std::string latch() {
        return save("latch.lad", program_from({"1:X0 3:X1 - - - - - - - 9:Y0", "2:Y0"}));
    }
};

TEST_F(Sim, PrintsEveryChangeOfAUsedBit) {
    const CliOutcome outcome =
        run({"sim", latch(),
             script("# start, then stop\n100 X0=1\n200 X0=0\n300 X1=1 # stop\n"
                    "300 X7=1\n310 expect Y0=0\n")});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "t=100ms scan=10 X0=1\nt=100ms scan=10 Y0=1\nt=200ms scan=20 X0=0\n"
              "t=300ms scan=30 X1=1\nt=300ms scan=30 Y0=0\n");
}

TEST_F(Sim, ScanTimeAndEndOfTheRun) {
    const CliOutcome outcome =
        run({"sim", latch(), script("120 X0=1\n"), "--scan-ms", "50", "--until", "400"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "t=150ms scan=3 X0=1\nt=150ms scan=3 Y0=1\n");
}

TEST_F(Sim, FailedExpectationsWithWhatWasFound) {
    const std::string program =
        save("count.lad",
             program_from({"1:X0 - - - - - - - - 9:C3:K5", "1:X0 - - - - - - - - 9:T0:K9"}));
    const CliOutcome outcome = run({"sim", program,
                                    script("0 X0=1\n0 expect C3.count=1\n50 expect T0.ms=40\n"
                                           "60 expect C003=1\n90 expect Y0=0\n"),
                                    "--until", "55"});
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.out,
              "t=0ms scan=0 X0=1\n"
              "line 3: at 50ms expected T0.ms=40, found 50\n"
              "line 4: at 60ms expected C3=1, not reached: the run ends at 55ms\n"
              "line 5: at 90ms expected Y0=0, not reached: the run ends at 55ms\n");
}

TEST_F(Sim, RefusedProgramsGiveThePlace) {
    const CliOutcome coil = run(
        {"sim", save("x.lad", program_from({"1:X0 - - - - - - - - 9:X1"})), script("0 X0=1\n")});
    EXPECT_EQ(coil.exit_code, 2);
    EXPECT_NE(coil.err.find("row 0 column 9: a coil cannot drive an input 'X1'"), std::string::npos)
        << coil.err;
    const CliOutcome checker =
        run({"sim", save("gap.lad", program_from({"1:X0 . - - - - - - - 9:Y0"})), script("")});
    EXPECT_EQ(checker.exit_code, 2);
    EXPECT_NE(checker.err.find("ERROR NUM: 5"), std::string::npos) << checker.err;
}

struct BadLine {
    const char* script;
    const char* error;  // the end of the line on stderr
};

class SimScript : public Sim, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SimScript, BadLineNamedWithItsNumber) {
    const CliOutcome outcome = run({"sim", latch(), script(GetParam().script)});
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.out, "");
    const std::string expected = std::string(GetParam().error) + "\n";
    EXPECT_TRUE(outcome.err.ends_with(expected)) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimScript,
    ::testing::Values(
        BadLine{"0 X0=1\nsoon X0=0\n", "run.script:2: 'soon' is not a time in milliseconds"},
        BadLine{"-5 X0=1\n", "run.script:1: '-5' is not a time in milliseconds"},
        BadLine{"100 X0=1\n50 X0=0\n", "run.script:2: time 50 comes before 100"},
        BadLine{"10 Y0=1\n", "run.script:1: only inputs (X) are set, not Y0"},
        BadLine{"10 X0=2\n", "run.script:1: a bit is 0 or 1, not 2"},
        BadLine{"10 X400=1\n", "run.script:1: 'X400' is not an operand"},
        BadLine{"10 X0\n", "run.script:1: 'X0' has no '='"},
        BadLine{"10\n", "run.script:1: no step after the time"},
        BadLine{"10 expect\n", "run.script:1: expect what?"},
        BadLine{"10 X0=1 X1=1\n", "run.script:1: more than one step on the line"},
        BadLine{"10 expect T0.count=1\n", "run.script:1: .count is a counter's (C), not T0's"},
        BadLine{"10 expect C0.ms=1\n", "run.script:1: .ms is a timer's (T), not C0's"},
        BadLine{"10 expect Y0=yes\n", "run.script:1: 'yes' is not a value"}));

TEST_F(Sim, WrongCalls) {
    EXPECT_EQ(run({"sim", latch(), script(""), "--scan-ms", "0"}).exit_code, 2);
    EXPECT_EQ(run({"sim", latch(), script(""), "--until"}).exit_code, 2);
    EXPECT_EQ(run({"sim", latch(), script(""), "--fast", "1"}).exit_code, 2);
    EXPECT_EQ(run({"sim", latch(), (dir / "missing.script").string()}).exit_code, 2);
}

// ------------------------------------------------------------ the VCD

// Value changes of a dump by time: identifier code -> value.
using Changes = std::map<long long, std::map<std::string, unsigned long long>>;

std::map<std::string, std::string> names_of(const std::string& vcd) {
    std::map<std::string, std::string> names;  // code -> name
    std::istringstream lines(vcd);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string var, type, width, code, name;
        if (words >> var >> type >> width >> code >> name && var == "$var") names[code] = name;
    }
    return names;
}

// Changes by signal name, so two dumps with their own codes compare.
Changes changes_of(const std::string& vcd) {
    const std::map<std::string, std::string> names = names_of(vcd);
    Changes changes;
    long long time = -1;
    std::istringstream lines(vcd);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        if (line[0] == '#') {
            time = std::stoll(line.substr(1));
        } else if (time >= 0 && line[0] == 'b') {
            const std::size_t blank = line.find(' ');
            changes[time][names.at(line.substr(blank + 1))] =
                std::stoull(line.substr(1, blank - 1), nullptr, 2);
        } else if (time >= 0 && (line[0] == '0' || line[0] == '1')) {
            changes[time][names.at(line.substr(1))] = line[0] - '0';
        }
    }
    return changes;
}

TEST_F(Sim, VcdHoldsTheRunAndLoadsInGtkwave) {
    const std::string program = save(
        "timer.lad", program_from({"1:X0 - - - - - - - - 9:T0:K2", "1:T0 - - - - - - - - 9:Y1"}));
    const std::string vcd = (dir / "run.vcd").string();
    const CliOutcome outcome = run({"sim", program, script("30 X0=1\n300 X0=0\n"), "--vcd", vcd});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
    const std::string dump = read_file(vcd);
    const Changes ours = changes_of(dump);
    EXPECT_EQ(ours.at(0).size(), 4u);  // every signal's first value
    EXPECT_EQ(ours.at(30).at("X0"), 1u);
    EXPECT_EQ(ours.at(40).at("T0.ms"), 10u);
    EXPECT_EQ(ours.at(230).at("T0"), 1u);
    EXPECT_EQ(ours.at(230).at("Y1"), 1u);
    EXPECT_EQ(ours.at(300).at("T0.ms"), 0u);

    // Through GTKWave's own reader into its FST format and back.
    const std::string fst = (dir / "run.fst").string(), back = (dir / "back.vcd").string();
    ASSERT_EQ(std::system(("vcd2fst " + command_line::quoted(vcd) + " " +
                           command_line::quoted(fst) + " >/dev/null 2>&1")
                              .c_str()),
              0)
        << "vcd2fst (package gtkwave) refused the dump";
    ASSERT_EQ(std::system(("fst2vcd " + command_line::quoted(fst) + " >" +
                           command_line::quoted(back) + " 2>/dev/null")
                              .c_str()),
              0);
    EXPECT_EQ(changes_of(read_file(back)), ours);
}

// ------------------------------------------------------------ examples

class Example : public Sim, public ::testing::WithParamInterface<const char*> {};

// Each example's expectations hold, and its program file is what its text
// form makes.
TEST_P(Example, ExpectationsHold) {
    const std::string base = std::string(LADDER_SOURCE_DIR) + "/examples/" + GetParam();
    const std::string made = (dir / "made.lad").string();
    const CliOutcome built = run({"build", base + ".txt", made});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    EXPECT_EQ(read_file(made), read_file(base + ".lad"));
    const CliOutcome outcome = run({"sim", base + ".lad", base + ".script"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out.find("expected"), std::string::npos) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Programs, Example, ::testing::Values("latch", "timer", "counter", "rung"));

// The sample program teaches by doing: its script brings every output it
// drives (each coil's Y operand in its text form) to 1 at some point.
TEST_F(Sim, TheSampleBringsEveryOutputOn) {
    const std::string base = std::string(LADDER_SOURCE_DIR) + "/examples/rung";
    const std::string text = read_file(base + ".txt");
    const std::regex coil(R"(9:(Y\d+):)");
    std::set<std::string> outputs;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), coil);
         it != std::sregex_iterator(); ++it)
        outputs.insert((*it)[1]);
    ASSERT_FALSE(outputs.empty());
    const CliOutcome outcome = run({"sim", base + ".lad", base + ".script"});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.out << outcome.err;
    for (const std::string& output : outputs)
        EXPECT_NE(outcome.out.find(" " + output + "=1\n"), std::string::npos)
            << output << " never comes on:\n"
            << outcome.out;
}

}  // namespace
