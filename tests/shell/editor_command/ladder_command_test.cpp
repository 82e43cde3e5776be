// `ladder` on the command line: what it answers without opening a window,
// and its refusal to start without the font its labels are drawn from.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/command_line.h"

namespace {

namespace fs = std::filesystem;
using command_line::Outcome;
using command_line::quoted;

class LadderCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/ladder-command-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `program ARGS` in `dir`, without a display.
    Outcome run(const fs::path& program, const std::string& args) {
        const std::string command = "cd " + quoted(dir) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                    quoted(program) + " " + args + " >out 2>err </dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status)) << command;
        return {WEXITSTATUS(status), command_line::read_file(dir / "out"),
                command_line::read_file(dir / "err")};
    }

    fs::path dir;
};

TEST_F(LadderCommand, HelpAndVersionPrintWithoutAWindow) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome r = run(LADDER, help);
        EXPECT_EQ(r.exit_code, 0) << help;
        EXPECT_EQ(r.out.rfind("usage: ladder [--lang en|zh] [--serve [ADDRESS]] [FILE]\n", 0), 0u)
            << r.out;
        EXPECT_EQ(r.err, "");
    }
    const Outcome r = run(LADDER, "--version");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string("ladder ") + LADDER_VERSION + "\n");
}

TEST_F(LadderCommand, AWrongCallPrintsUsageAndExitsTwo) {
    struct Case {
        const char* args;
        const char* first_line;
    };
    const Case cases[] = {
        {"--colour", "ladder: unknown option '--colour'\n"},
        {"\"$(printf -- '--\\033]0;T\\007')\"", "ladder: unknown option '--\\x1B]0;T\\x07'\n"},
        {"a.lad b.lad", "ladder: one FILE at most\n"},
        {"--lang fr", "ladder: --lang takes en or zh\n"},
        {"--lang", "ladder: --lang takes en or zh\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(LADDER, c.args);
        EXPECT_EQ(r.exit_code, 2) << c.args;
        EXPECT_EQ(r.err, std::string(c.first_line) +
                             "usage: ladder [--lang en|zh] [--serve [ADDRESS]] [FILE]\n");
        EXPECT_EQ(r.out, "");
    }
}

// Without a usable hzk16 anywhere it looks, the editor names each place and
// why it was refused, and ends with status 1 before any window opens.
TEST_F(LadderCommand, RefusesToStartWithoutTheFont) {
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    fs::copy_file(LADDER, bin / "ladder");
    std::ofstream(bin / "hzk16") << std::string(100, 'x');
    const Outcome r = run(bin / "ladder", "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "ladder: no usable font file hzk16: hzk16 (not found), " + bin.string() +
                         "/hzk16 (100 bytes, not 261696), " + bin.string() +
                         "/../share/ladder/hzk16 (not found)\n");
}

}  // namespace
