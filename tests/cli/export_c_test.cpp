// ladder-cli export --to c against ladder-cli sim: the C of a program,
// compiled with the system's C compiler beside a driver that reads the same
// input scripts (export_c/script_driver.c), prints the same output changes,
// scan for scan, as the simulator does; for the examples and for 500 random
// programs the checker accepts, on random scripts.
#include <unistd.h>

#include <algorithm>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "tests/support/random_program.h"

namespace {

namespace fs = std::filesystem;

const std::string kDriver = LADDER_SOURCE_DIR "/tests/cli/export_c/script_driver.c";

bool have_compiler() {
    return std::system("command -v cc >/dev/null 2>&1") == 0;
}

// Only the lines of output changes, as the driver prints them.
std::string changes_only(const std::string& output) {
    std::istringstream lines(output);
    std::string line, changes;
    while (std::getline(lines, line))
        if (line.starts_with("t=")) changes += line + "\n";
    return changes;
}

// Random inputs X0..X3 over end_ms, a step every 1..60 ms.
std::string random_script(std::mt19937& random, int end_ms) {
    std::string script;
    for (int t = 0; t < end_ms; t += 1 + static_cast<int>(random() % 60))
        script += std::to_string(t) + " X" + std::to_string(random() % 4) + "=" +
                  std::to_string(random() % 2) + "\n";
    return script;
}

class ExportC : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        if (!have_compiler()) GTEST_SKIP() << "no C compiler (cc) on this machine";
    }

    // ladder-cli with what it prints kept in `work`, so that cases may run at once.
    static CliOutcome cli(const std::vector<std::string>& args, const fs::path& work) {
        std::string command = command_line::quoted(LADDER_CLI);
        for (const std::string& arg : args) command += " " + command_line::quoted(arg);
        return command_line::run(command, work);
    }

    // What the program's C and ladder-cli sim print for the script; the
    // first when it could not be built, with the reason.
    static std::pair<std::string, std::string> both(const fs::path& program, const fs::path& script,
                                                    const fs::path& work, int scan_ms, int end_ms) {
        fs::create_directories(work);
        const CliOutcome exported = cli({"export", program, work / "program.c", "--to", "c"}, work);
        if (exported.exit_code != 0) return {"export failed: " + exported.err, ""};
        const std::string build =
            "cc -std=c99 -O0 -Wall -Wextra -pedantic -Werror -o " +
            command_line::quoted(work / "run") + " " + command_line::quoted(work / "program.c") +
            " " + command_line::quoted(kDriver) + " -I " + command_line::quoted(work);
        const CliOutcome built = command_line::run(build, work);
        if (built.exit_code != 0) return {"cc failed: " + built.err, ""};
        const CliOutcome c = command_line::run(
            command_line::quoted(work / "run") + " " + command_line::quoted(script) + " " +
                std::to_string(scan_ms) + " " + std::to_string(end_ms),
            work);
        const CliOutcome simulated =
            cli({"sim", program, script, "--scan-ms", std::to_string(scan_ms), "--until",
                 std::to_string(end_ms)},
                work);
        return {c.out, changes_only(simulated.out)};
    }
};

TEST_F(ExportC, TheExamplesRunAsInTheSimulator) {
    std::mt19937 random(3);
    for (const char* name : {"rung", "latch", "counter", "timer"}) {
        const fs::path program =
            fs::path(LADDER_SOURCE_DIR) / "examples" / (std::string(name) + ".lad");
        fs::path script =
            fs::path(LADDER_SOURCE_DIR) / "examples" / (std::string(name) + ".script");
        if (!fs::exists(script))
            script = write_bytes(std::string(name) + ".script", random_script(random, 2000));
        const auto [c, simulated] = both(program, script, dir / name, 10, 2000);
        EXPECT_FALSE(simulated.empty()) << name << ": no output changes to compare";
        EXPECT_EQ(c, simulated) << name;
    }
}

TEST_F(ExportC, RandomProgramsRunAsInTheSimulator) {
    random_program::Generator generate{std::mt19937(20261229)};
    struct Case {
        fs::path program, script, work;
        int scan_ms;
    };
    std::vector<Case> cases;
    while (cases.size() < 500) {
        model::RowList head = generate.program();
        if (!random_program::checker_accepts(head)) continue;
        const std::string name = "p" + std::to_string(cases.size());
        const int scan_ms = std::vector<int>{1, 7, 10, 30}[generate.below(4)];
        cases.push_back({save(name + ".lad", head),
                         write_bytes(name + ".script", random_script(generate.random, 600)),
                         dir / name, scan_ms});
    }
    // Four at a time: each case is a compiler run and three programs.
    std::vector<std::future<std::pair<std::string, std::string>>> running;
    int changes = 0;  // of the operands the program drives, inputs left out
    for (std::size_t k = 0; k < cases.size(); k += 4) {
        running.clear();
        for (std::size_t j = k; j < std::min(k + 4, cases.size()); ++j)
            running.push_back(std::async(std::launch::async, [&cases, j] {
                return both(cases[j].program, cases[j].script, cases[j].work, cases[j].scan_ms,
                            600);
            }));
        for (std::size_t j = 0; j < running.size(); ++j) {
            const auto [c, simulated] = running[j].get();
            for (std::size_t at = 0; (at = simulated.find(" scan=", at)) != std::string::npos; ++at)
                changes += simulated[simulated.find(' ', at + 1) + 1] != 'X';
            ASSERT_EQ(c, simulated)
                << cases[k + j].program << " at " << cases[k + j].scan_ms << " ms a scan";
        }
    }
    EXPECT_GT(changes, 1000) << "the programs' outputs hardly change: little is compared";
    std::printf("500 programs, %d output changes compared\n", changes);
}

}  // namespace
