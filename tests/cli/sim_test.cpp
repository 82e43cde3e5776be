// ladder-cli sim, run as a user runs it: change lines, expectations, exit
// codes, script errors, the VCD (loaded back through GTKWave's converters)
// and the example programs with their scripts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/cli/cli_runner.h"
#include "tests/sim/grid_text.h"

namespace {

// Runs ladder-cli sim on small ladder programs and timed scripts, and compares standard output,
// standard error and the exit code. Status 0 means the run went through with its expectations met,
// 1 that one failed or was not reached, 2 that the program, script or call was refused, and 130
// that SIGINT ended the run. The fixture writes scripts and a start/stop latch into the test's
// folder. The VCD test turns dumps into changes by signal name, so that a copy sent through
// GTKWave can be compared. The long-run test forks the executable itself, because progress appears
// on a terminal and not in captured output.
class Sim : public CliTest {
  protected:
    // The file name is fixed, so a second call in the same test replaces the first script; finish
    // the run that uses one before writing the next. The errors listed for SimScript spell this
    // name out.
    std::string script(const std::string& text) { return write_bytes("run.script", text); }
    // X0 turns Y0 on, the parallel Y0 contact in row 1 keeps it on after X0 drops, and the closed
    // contact X1 breaks the rung. X0, X1 and Y0 are the only operands here, which decides what sim
    // prints.
    std::string latch() {
        return save("latch.lad", program_from({"1:X0 3:X1 - - - - - - - 9:Y0", "2:Y0"}));
    }
};

// With the default scan of 10 ms, the step at 100 ms falls on scan 10. Y0 stays on when X0 drops
// at 200 ms, so that scan prints one line. X7 is set at 300 ms but the latch does not use it, so
// it is not printed, and a met expectation is silent too.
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

// A step takes effect at the first scan at or after its time: with 50 ms scans, 120 ms falls
// between scan 2 (100 ms) and scan 3 (150 ms), so both changes carry t=150ms. The run goes on to
// 400 ms without printing more.
TEST_F(Sim, ScanTimeAndEndOfTheRun) {
    const CliOutcome outcome =
        run({"sim", latch(), script("120 X0=1\n"), "--scan-ms", "50", "--until", "400"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "t=150ms scan=3 X0=1\nt=150ms scan=3 Y0=1\n");
}

// Covers both ways to fail. T0 gains 10 ms a scan after the one at 0 ms, so at 50 ms it holds 50,
// not 40. Steps after the end at 55 ms count as failures even where the value would hold, as Y0=0
// would in a program that never drives Y0. The message writes C003 as C3.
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

// Two kinds of refusal, both with status 2: a coil on an input is reported with its row and
// column, and a gap in the rung, the '.' in column 1, with the checker's error number.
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
    // Whole text of the script, which may have several lines; the number in the error counts from
    // 1.
    const char* script;
    const char* error;  // the end of the line on stderr
};

class SimScript : public Sim, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SimScript, BadLineNamedWithItsNumber) {
    const CliOutcome outcome = run({"sim", latch(), script(GetParam().script)});
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.out, "");
    // The message starts with the path of the test's own folder, which differs between runs, so
    // just its end is compared. The newline makes sure that nothing follows it.
    const std::string expected = std::string(GetParam().error) + "\n";
    EXPECT_TRUE(outcome.err.ends_with(expected)) << outcome.err;
}

// Times may repeat but not go back, so 50 after 100 is refused. Inputs are set with a plain
// assignment, while force is for other operands; release takes an operand without a value. The
// .count and .ms suffixes are tied to counters and timers.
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
        BadLine{"10 force X0=1\n", "run.script:1: inputs (X) are set, not forced: X0"},
        BadLine{"10 force Y0\n", "run.script:1: 'Y0' has no '='"},
        BadLine{"10 force Y0=2\n", "run.script:1: a bit is 0 or 1, not 2"},
        BadLine{"10 release Y0=1\n", "run.script:1: release takes an operand, not 'Y0=1'"},
        BadLine{"10 release\n", "run.script:1: release what?"},
        BadLine{"10\n", "run.script:1: no step after the time"},
        BadLine{"10 expect\n", "run.script:1: expect what?"},
        BadLine{"10 X0=1 X1=1\n", "run.script:1: more than one step on the line"},
        BadLine{"10 expect T0.count=1\n", "run.script:1: .count is a counter's (C), not T0's"},
        BadLine{"10 expect C0.ms=1\n", "run.script:1: .ms is a timer's (T), not C0's"},
        BadLine{"10 expect Y0=yes\n", "run.script:1: 'yes' is not a value"}));

// Each wrong call says what is wrong, on one line.
TEST_F(Sim, WrongCallsSayWhatIsWrong) {
    const std::string program = latch(), steps = script("0 X0=1\n");
    // The whole of standard error is compared, so the wording and the hint at the end are fixed
    // here. 2147483648 is one more than the largest accepted time, 2147483647 ms, which is 24.8
    // days; the much longer number must give the range message as well.
    const struct {
        std::vector<std::string> call;
        std::string err;
    } cases[] = {
        {{"sim", program, steps, "--scan", "5"},
         "ladder-cli: sim: --scan is not an option (did you mean --scan-ms?); try 'ladder-cli "
         "--help'\n"},
        {{"sim", program, steps, "--until", "2147483648"},
         "ladder-cli: --until takes a time in milliseconds from 0 to 2147483647 (about 24.8 "
         "days)\n"},
        {{"render", program, (dir / "o.png").string(), "--run", steps, "--at", "999999999999999"},
         "ladder-cli: render: --at takes a time in milliseconds from 0 to 2147483647 (about 24.8 "
         "days); try 'ladder-cli --help'\n"},
        {{"sim", program, dir.string()}, file_line(dir.string(), "Is a directory")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.call));
        const CliOutcome r = run(c.call);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

// The script of "-" is standard input.
TEST_F(Sim, AScriptOfDashIsStandardInput) {
    // The third argument is the file the child reads as standard input. The lines printed are
    // those the same script gives when it is named by its path.
    const CliOutcome r = run({"sim", latch(), "-"}, "", script("100 X0=1\n"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "t=100ms scan=10 X0=1\nt=100ms scan=10 Y0=1\n");
}

// These check the status alone: a scan time of zero, an option without its value, an unknown
// option and a script that does not exist.
TEST_F(Sim, WrongCalls) {
    EXPECT_EQ(run({"sim", latch(), script(""), "--scan-ms", "0"}).exit_code, 2);
    EXPECT_EQ(run({"sim", latch(), script(""), "--until"}).exit_code, 2);
    EXPECT_EQ(run({"sim", latch(), script(""), "--fast", "1"}).exit_code, 2);
    EXPECT_EQ(run({"sim", latch(), (dir / "missing.script").string()}).exit_code, 2);
}

// ------------------------------------------------------------ the VCD

// Value changes of a dump by time: identifier code -> value.
using Changes = std::map<long long, std::map<std::string, unsigned long long>>;

// Reads the declarations of a VCD header. A line such as '$var wire 1 ! X0 $end' maps the code '!'
// to X0; lines with fewer than five words or another first word are skipped.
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
    // Stays at -1 until the first '#' line, so that header text beginning with b, 0 or 1 is not
    // taken for a value.
    long long time = -1;
    std::istringstream lines(vcd);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // A time mark alone adds no entry to the map. Two dumps therefore still compare equal when
        // one of them has a mark with no changes after it.
        if (line[0] == '#') {
            time = std::stoll(line.substr(1));
        } else if (time >= 0 && line[0] == 'b') {
            // A vector line holds binary digits, a blank and the code: in 'b1010 !' the blank is
            // at 5, the four digits before it give 10, and '!' is looked up. The lookup uses at(),
            // so a code that was never declared throws and fails the test.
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
    // The four signals are X0, T0, T0.ms and Y1.
    EXPECT_EQ(ours.at(0).size(), 4u);  // every signal's first value
    // The timer starts at 30 ms and has counted 10 ms one scan later. T0 comes on at 230 ms, so K2
    // stands for 200 ms, and Y1 follows in the same scan because its rung is below the timer's.
    // Dropping X0 at 300 ms clears the count.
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
    // The converter may hand out other codes, so the comparison is by name; it covers each time
    // and value in the dump.
    EXPECT_EQ(changes_of(read_file(back)), ours);
}

// ------------------------------------------------------------ long runs

// A run longer than a second on a terminal, by sim and by render --run: its
// progress on standard error, then SIGINT, which ends it with status 130 and
// leaves no output file, the old one as it was.
TEST_F(Sim, ALongRunShowsItsProgressAndEndsOnSigint) {
    // The last step lies at the largest accepted time, which at 10 ms a scan means over 200
    // million scans. The run is thus still going when the signal comes.
    const std::string program = latch(), steps = script("0 X0=1\n2147483647 X0=0\n");
    const std::string vcd = (dir / "run.vcd").string(), png = (dir / "run.png").string();
    const std::vector<std::vector<std::string>> calls = {
        {"sim", program, steps, "--vcd", vcd},
        {"render", program, png, "--run", steps, "--at", "2147483647"},
    };
    for (const std::vector<std::string>& call : calls) {
        SCOPED_TRACE(call[0]);
        const std::string& output = call[0] == "sim" ? vcd : png;
        // The temporary stream closes at the end of this statement, so the old content is on disk
        // before the child starts.
        std::ofstream(output) << "old";
        // The test keeps the master side and reads what the child writes to the slave side.
        // O_NOCTTY keeps this from becoming the test's controlling terminal, and the slave can be
        // opened only after grantpt and unlockpt.
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(::grantpt(terminal), 0);
        ASSERT_EQ(::unlockpt(terminal), 0);
        // Built before the fork, so the child has little to do before execv. The pointers lead
        // into the strings of call, which outlive their use.
        std::vector<char*> argv = {const_cast<char*>(LADDER_CLI)};
        for (const std::string& arg : call) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // Empties the stdio buffers so that the child does not inherit a copy of pending output.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        // Standard error goes to the terminal, where progress is expected, and standard output is
        // dropped. Status 99 means the setup failed and 98 that execv did; either one fails the
        // check for 130.
        if (child == 0) {
            const int slave = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (slave < 0 || quiet < 0 || ::dup2(slave, STDERR_FILENO) < 0 ||
                ::dup2(quiet, STDOUT_FILENO) < 0)
                _exit(99);
            ::execv(LADDER_CLI, argv.data());
            _exit(98);
        }
        // What the terminal shows, until the first progress line is there.
        std::string shown;
        // Appends one block to shown. False means that nothing came within wait_ms or that the
        // terminal gave no more data, as after the child's end.
        const auto read_terminal = [&](int wait_ms) {
            pollfd ready{terminal, POLLIN, 0};
            if (::poll(&ready, 1, wait_ms) <= 0) return false;
            char block[256];
            const ssize_t n = ::read(terminal, block, sizeof block);
            if (n <= 0) return false;
            shown.append(block, static_cast<std::size_t>(n));
            return true;
        };
        const auto started = std::chrono::steady_clock::now();
        // The signal waits for the first progress line, which proves the run is under way; sent
        // earlier, it could arrive before the program is ready for it. After 20 seconds it is sent
        // anyway, and the checks below report what is lacking.
        while (shown.find(" ms (") == std::string::npos &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
            read_terminal(100);
        ::kill(child, SIGINT);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The message about the interruption is written after the signal, so the rest is read once
        // the child has ended.
        while (read_terminal(200)) {
        }
        ::close(terminal);
        EXPECT_NE(shown.find("\rladder-cli: run at "), std::string::npos) << shown;
        EXPECT_NE(shown.find(" of 2147483647 ms ("), std::string::npos) << shown;
        EXPECT_NE(shown.find("\r\x1B[Kladder-cli: run interrupted at "), std::string::npos)
            << shown;
        EXPECT_NE(shown.find(" ms; not written: " + output), std::string::npos) << shown;
        // WEXITSTATUS has a meaning only after a normal exit. The program must catch SIGINT and
        // return 130, which is 128 plus the signal's number 2, and not be killed by it.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 130);
        EXPECT_EQ(read_file(output), "old");
    }
    // A partly written or temporary output file would show up as an extra name. The names are
    // sorted because a directory is listed in no fixed order.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"latch.lad", "out", "run.png", "run.script", "run.vcd"}));
}

// A run of more than a second that is not on a terminal shows nothing but
// its result.
TEST_F(Sim, WithoutATerminalNoProgressIsShown) {
    // 50000000 ms at 10 ms a scan is five million scans.
    const CliOutcome r = run({"sim", latch(), script("0 X0=1\n"), "--until", "50000000"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
}

// ------------------------------------------------------------ examples

class Example : public Sim, public ::testing::WithParamInterface<const char*> {};

// Each example's expectations hold, and its program file is what its text
// form makes.
TEST_P(Example, ExpectationsHold) {
    // The name is a file stem in the examples folder, where a .txt, a .lad and a .script must
    // stand side by side.
    const std::string base = std::string(LADDER_SOURCE_DIR) + "/examples/" + GetParam();
    const std::string made = (dir / "made.lad").string();
    const CliOutcome built = run({"build", base + ".txt", made});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    EXPECT_EQ(read_file(made), read_file(base + ".lad"));
    const CliOutcome outcome = run({"sim", base + ".lad", base + ".script"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.out << outcome.err;
    // A failed expectation prints a line with the word 'expected'.
    EXPECT_EQ(outcome.out.find("expected"), std::string::npos) << outcome.out;
}

// A new example is tested only once its stem is added here.
INSTANTIATE_TEST_SUITE_P(Programs, Example,
                         ::testing::Values("latch", "timer", "counter", "values", "rung"));

// The sample program teaches by doing: its script brings every output it
// drives (each coil's Y operand in its text form) to 1 at some point.
TEST_F(Sim, TheSampleBringsEveryOutputOn) {
    const std::string base = std::string(LADDER_SOURCE_DIR) + "/examples/rung";
    const std::string text = read_file(base + ".txt");
    // 9 is the id of a coil. From '9:Y0:' the group takes Y0; the second colon is part of the
    // pattern, so a coil written without it is not found.
    const std::regex coil(R"(9:(Y\d+):)");
    std::set<std::string> outputs;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), coil);
         it != std::sregex_iterator(); ++it)
        outputs.insert((*it)[1]);
    // Without this, a pattern that no longer fits the text form would leave the loop below empty
    // and the test would pass.
    ASSERT_FALSE(outputs.empty());
    const CliOutcome outcome = run({"sim", base + ".lad", base + ".script"});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.out << outcome.err;
    // The blank before and the newline after limit the match to a change line; 'expected Y0=1,
    // found' has a comma there.
    for (const std::string& output : outputs)
        EXPECT_NE(outcome.out.find(" " + output + "=1\n"), std::string::npos)
            << output << " never comes on:\n"
            << outcome.out;
}

}  // namespace
