// ladder-cli, run as a user runs it, on program files made here.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/program.h"
#include "tests/cli/cli_runner.h"
#include "tests/sim/grid_text.h"
#include "tests/support/command_line.h"
#include "tests/support/program_builder.h"

using namespace model;

namespace {

namespace fs = std::filesystem;
using command_line::Outcome;
using command_line::quoted;
using command_line::read_file;

// ladder-cli run on files of the test's folder; `size` zero bytes make a file
// of any length.
class LadderCli : public CliTest {
  protected:
    using CliTest::write_bytes;
    // Initialised while the fixture is constructed, before SetUp runs, so the base's dir must
    // already have its value by then.
    const fs::path out_dir = dir / "out";

    // This overload hides the base's write_bytes, so the using-declaration above brings that one
    // back for the call here. The explicit length makes a size of 0 an empty file and 421 one byte
    // more than a 420-byte row.
    std::string write_bytes(const std::string& name, std::size_t size) {
        return write_bytes(name, std::string(size, '\0'));
    }
};

// Every way of asking for help prints the same text on stdout.
TEST_F(LadderCli, HelpIsPrintedHoweverItIsAskedFor) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    // rfind from position 0 can match at the very start alone, so this is a starts-with test.
    EXPECT_EQ(help.out.rfind("usage: ladder-cli", 0), 0u);
    for (const char* call :
         {"il FILE", "check FILE", "find FILE NAME", "dump FILE", "build TEXT OUT.lad"}) {
        EXPECT_NE(help.out.find(call), std::string::npos) << call;
    }
    for (const std::vector<std::string>& call :
         std::vector<std::vector<std::string>>{{"-h"}, {"help"}}) {
        const Outcome r = run(call);
        EXPECT_EQ(r.out, help.out) << call[0];
        EXPECT_EQ(r.exit_code, 0) << call[0];
    }
    for (const char* command :
         {"il", "check", "find", "dump", "build", "xref", "diff", "render", "icon"}) {
        SCOPED_TRACE(command);
        const Outcome r = run({"help", command});
        EXPECT_EQ(r.exit_code, 0);
        // The space after the command makes the whole word match, so usage for a longer name with
        // the same beginning would fail.
        EXPECT_EQ(r.out.rfind(std::string("usage: ladder-cli ") + command + " ", 0), 0u) << r.out;
        EXPECT_EQ(run({command, "--help"}).out, r.out);
        EXPECT_EQ(run({command, "-h"}).out, r.out);
    }
}

TEST_F(LadderCli, VersionIsTheProjectsVersion) {
    const Outcome r = run({"--version"});
    EXPECT_EQ(r.out, std::string("ladder-cli ") + LADDER_VERSION + "\n");
    EXPECT_EQ(r.exit_code, 0);
}

// A wrong call says what was wrong in one line, with the hint.
TEST_F(LadderCli, WrongCallsSaySoInOneLine) {
    const std::string file = save("p.lad", make_program(10));
    // Each what is the text between the program's name and the closing hint. Input is quoted back
    // escaped: the argument X\q has its \q shown as \\q, and the ESC and BEL bytes of the last
    // case come back as the text \x1B and \x07, so the message stays one printable line. After
    // dump, the missing FILE is reported ahead of the unknown -x.
    const struct {
        std::vector<std::string> call;
        std::string what;
    } cases[] = {
        {{}, "no command given"},
        {{"frob"}, "no command 'frob'"},
        {{"frob", file}, "no command 'frob'"},
        {{"help", "frob"}, "no command 'frob'"},
        {{"il"}, "il: FILE is required"},
        {{"il", file, file}, "il: the following argument was not expected: " + file},
        {{"check"}, "check: FILE is required"},
        {{"find", file}, "find: NAME is required"},
        {{"find", file, "X\\q"},
         "find: NAME: bad escape '\\\\q' (a backslash starts \\\\ or \\xHH)"},
        {{"dump"}, "dump: FILE is required"},
        {{"dump", "-x"}, "dump: FILE is required"},
        {{"build", file}, "build: OUT.lad is required"},
        {{"-x"}, "the following argument was not expected: -x"},
        {{"\x1B]0;t\x07"}, "no command '\\x1B]0;t\\x07'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = run(c.call);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ladder-cli: " + c.what + "; try 'ladder-cli --help'\n");
    }
}

// "-" is standard input for FILE and TEXT and standard output for OUT; "--"
// ends the options, so a file whose name starts with "-" can be named.
TEST_F(LadderCli, DashIsAStandardStreamAndDoubleDashEndsTheOptions) {
    RowList program = make_program(12);
    set_ids(row_at(program.get(), 0), kRung);
    set_cell(row_at(program.get(), 0)->cells[0], 1, "X0");
    set_cell(row_at(program.get(), 0)->cells[9], 9, "Y0");
    const std::string file = save("p.lad", program);
    // A call of one word gets its file appended; find has the word FILE overwritten at index 1
    // instead, because NAME must stay after it.
    for (const std::vector<std::string>& call : std::vector<std::vector<std::string>>{
             {"il"}, {"check"}, {"dump"}, {"xref"}, {"find", "FILE", "X0"}}) {
        SCOPED_TRACE(call[0]);
        std::vector<std::string> by_name = call, by_stdin = call;
        if (call.size() == 1)
            by_name.push_back(file), by_stdin.push_back("-");
        else
            by_name[1] = file, by_stdin[1] = "-";
        const Outcome named = run(by_name);
        // The second argument of run names a file to take standard output, empty to capture it in
        // the outcome; the third is the file fed to standard input.
        const Outcome piped = run(by_stdin, "", file);
        EXPECT_EQ(piped.out, named.out);
        EXPECT_EQ(piped.err, "");
        EXPECT_EQ(piped.exit_code, named.exit_code);
    }
    const Outcome diffed = run({"diff", file, "-"}, "", file);
    EXPECT_EQ(diffed.out, "");
    EXPECT_EQ(diffed.exit_code, 0);

    const std::string text = run({"dump", file}).out;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before build reads it.
    std::ofstream(dir / "p.txt") << text;
    EXPECT_EQ(
        run({"build", "-", "-"}, (out_dir / "built").string(), (dir / "p.txt").string()).exit_code,
        0);
    EXPECT_EQ(read_file(out_dir / "built"), read_file(file));

    // Pictures go down a pipe as they go into a file.
    for (const std::vector<std::string>& call : std::vector<std::vector<std::string>>{
             {"render", file, "OUT", "--il"}, {"icon", "OUT", "24"}}) {
        SCOPED_TRACE(call[0]);
        std::vector<std::string> to_file = call, to_stdout = call;
        // OUT stands for a whole argument, so one call can be aimed at a file and then at standard
        // output, wherever the output stands in it: third for render, second for icon.
        std::replace(to_file.begin(), to_file.end(), std::string("OUT"), (dir / "f.png").string());
        std::replace(to_stdout.begin(), to_stdout.end(), std::string("OUT"), std::string("-"));
        ASSERT_EQ(run(to_file).exit_code, 0);
        std::string command = quoted(LADDER_CLI);
        for (const std::string& arg : to_stdout) command += " " + quoted(arg);
        // popen gives the command a real pipe, which cannot be seeked, and passes the line through
        // the shell, hence the quoting of each argument.
        std::FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string piped;
        char block[4096];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
            piped.append(block, n);
        EXPECT_EQ(::pclose(pipe), 0);
        // A PNG signature is the byte 0x89 and then the letters PNG, so the letters are looked for
        // from index 1.
        EXPECT_EQ(piped.substr(1, 3), "PNG");
        EXPECT_EQ(piped, read_file(dir / "f.png"));
    }

    fs::copy_file(file, dir / "-p.lad");
    // The bare name makes the argument start with a dash, which the full path would not, so the
    // command has to run inside the test's folder, the last argument here.
    const Outcome dashed =
        run({"dump", "--", (dir / "-p.lad").filename().string()}, "", "", dir.string());
    EXPECT_EQ(dashed.out, text);
    EXPECT_EQ(dashed.exit_code, 0);
}

TEST_F(LadderCli, IlPrintsTheHundredNumberedLinesOfTheFirstTenRows) {
    RowList program = make_program(12);
    Row* head = program.get();
    set_ids(row_at(head, 0), {1, 1, 11, 11, 11, 11, 11, 11, 11, 9});
    set_cell(row_at(head, 0)->cells[0], 1, "X0");
    set_cell(row_at(head, 0)->cells[1], 1, "X1");
    set_cell(row_at(head, 0)->cells[9], 9, "T0", "K10");
    set_cell(row_at(head, 1)->cells[0], 2, "X2");
    set_ids(row_at(head, 2), {1, 11, 11, 11, 11, 11, 11, 11, 11, 10});
    set_cell(row_at(head, 2)->cells[0], 1, "X3");
    set_cell(row_at(head, 2)->cells[9], 10, "END");
    set_ids(row_at(head, 10), kRung);  // below the first ten rows: not listed
    set_cell(row_at(head, 10)->cells[0], 1, "X10");
    const Outcome r = run({"il", save("p.lad", program)});

    const char* written[] = {"LD  X0", "OR  X2", "AND  X1", "OUT T0 K10", "LD  X3", "END  "};
    std::string expected;
    // The list is padded to 100 lines with numbers two places wide: k = 5 gives " 5  END  " with
    // its trailing spaces, k = 6 gives " 6  NOP" and k = 99 gives "99  NOP".
    for (int k = 0; k < 100; ++k) {
        const std::string number = (k < 10 ? " " : "") + std::to_string(k);
        expected += number + "  " + (k < 6 ? written[k] : "NOP") + "\n";
    }
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(LadderCli, IlOfAProgramStartingWithAnEmptyCellIsAllNop) {
    const Outcome r = run({"il", save("p.lad", make_program(10))});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find(" 0  NOP\n 1  NOP\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n99  NOP\n"), std::string::npos);
}

TEST_F(LadderCli, CheckReportsTheFirstRuleBrokenInTheWholeProgram) {
    RowList right = make_program(std::vector<RowIds>(3, kRung));
    RowList coil_in_column_5 = make_program({{1, 11, 11, 11, 11, 9}});
    // 31 rungs are rows 0 to 30, so the fault in row 30 lies well past the ten rows that il lists
    // and is found when the check goes on to the end of the program.
    RowList broken_far_down = make_program(std::vector<RowIds>(31, kRung));
    row_at(broken_far_down.get(), 30)->cells[9].id = kContactNo;
    struct Case {
        std::string file;
        std::string out;
        int exit_code;
    };
    const Case cases[] = {
        {save("right.lad", right), "RIGHT\n", 0},
        {save("coil.lad", coil_in_column_5),
         "ERROR NUM: 12\nrow 0 column 5: a coil or an instruction box stands outside column 9\n",
         1},
        {save("far.lad", broken_far_down),
         "ERROR NUM: 1\nrow 30 column 9: a contact stands in column 9, the output column\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = run({"check", c.file});
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, c.exit_code);
    }
}

// After the checker's line, a line for each network whose instruction list a
// controller reads otherwise than the picture; an exit status of 1 for them
// only with --strict.
TEST_F(LadderCli, CheckNamesNetworksWhoseListDiffersFromThePicture) {
    // In the grid text a dot is an empty cell and a dash a wire. With X0 and X1 off and X2 and X3
    // on, the list gives ((0 & 0) | 1) & 1 = 1, while the picture gives 0 & (0 | 1) & 1 = 0.
    const std::string differs =
        save("differs.lad", program_from({"1:X0 1:X1 1:X3 - - - - - - 9:Y0", ". 2:X2"}));
    // With the branch in column 0 both readings are (X0 | X2) & X1, so even --strict has nothing
    // to report.
    const std::string agrees =
        save("agrees.lad", program_from({"1:X0 1:X1 - - - - - - - 9:Y0", "2:X2"}));
    // The gap in column 1 breaks a rule, and the checker's error then stands alone, with no line
    // about the instruction list even under --strict.
    const std::string broken = save("broken.lad", program_from({"1:X0 . 1:X1 - - - - - - 9:Y0"}));
    const std::string warning =
        "row 0: the instruction list reads this network as Y0 = ((X0 & X1) | X2) & X3, the "
        "picture as Y0 = X0 & (X1 | X2) & X3; place the parallel branch in column 0\n";
    struct Case {
        std::vector<std::string> call;
        std::string out;
        int exit_code;
    };
    const Case cases[] = {
        {{"check", differs}, "RIGHT\n" + warning, 0},
        {{"check", differs, "--strict"}, "RIGHT\n" + warning, 1},
        {{"check", "--strict", agrees}, "RIGHT\n", 0},
        {{"check", broken, "--strict"},
         "ERROR NUM: 5\nrow 0 column 0: a contact with an empty neighbour (a branch start or end) "
         "stands in the first row\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.back());
        const Outcome r = run(c.call);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, c.exit_code);
    }
}

TEST_F(LadderCli, FindPrintsRowAndColumnOfTheFirstHit) {
    RowList program = make_program(20);
    set_cell(row_at(program.get(), 12)->cells[3], 1, "X001");
    // The later hit stands further left: a search by columns would answer 14 0, so the answer 12 3
    // shows that rows are searched first.
    set_cell(row_at(program.get(), 14)->cells[0], 1, "X001");
    const std::string file = save("p.lad", program);

    const Outcome hit = run({"find", file, "X001"});
    EXPECT_EQ(hit.out, "12 3\n");
    EXPECT_EQ(hit.exit_code, 0);
    // Names match whole and by case, so neither X1 nor x001 finds X001. A miss is silent, with
    // status 1 as its sole sign.
    for (const char* name : {"X1", "x001"}) {
        const Outcome miss = run({"find", file, name});
        EXPECT_EQ(miss.out, "") << name;
        EXPECT_EQ(miss.err, "") << name;
        EXPECT_EQ(miss.exit_code, 1) << name;
    }
}

TEST_F(LadderCli, DumpPrintsEveryCellOfEveryRow) {
    RowList program = make_program(11);
    set_cell(row_at(program.get(), 0)->cells[0], 14, "X0");
    set_cell(row_at(program.get(), 0)->cells[9], 9, "T0", "K10");
    set_cell(row_at(program.get(), 10)->cells[4], -7, "", "P");
    const Outcome r = run({"dump", save("p.lad", program)});

    std::string expected;
    for (int y = 0; y < 11; ++y) {
        expected += std::to_string(y);
        for (int x = 0; x < 10; ++x) {
            // Both colons are printed even when the texts are empty, so a row still splits into
            // its number and ten cells. Ids come out as stored, -7 included.
            std::string cell = "0::";
            if (y == 0 && x == 0) cell = "14:X0:";
            if (y == 0 && x == 9) cell = "9:T0:K10";
            if (y == 10 && x == 4) cell = "-7::P";
            expected += " " + cell;
        }
        expected += "\n";
    }
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.exit_code, 0);
}

// Every command refuses the same files the editor refuses, names the file
// and the reason on one line, and writes nothing.
TEST_F(LadderCli, UnreadableAndRefusedFilesFailWithTheReason) {
    struct Case {
        std::string file;
        std::string reason;
    };
    // The sizes sit at the edges of the row format: 0 is a multiple of 420 and so needs its own
    // reason, 421 is one row and one byte, and kMaxRows + 1 is one whole row too many.
    const Case cases[] = {
        {(dir / "missing.lad").string(), "No such file or directory"},
        {dir.string(), "Is a directory"},
        {write_bytes("empty.lad", 0), "empty file"},
        {write_bytes("partial.lad", 421), "length is not a multiple of 420 bytes"},
        {write_bytes("long.lad", std::size_t{420} * (kMaxRows + 1)), "more than 32768 rows"},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& call : std::vector<std::vector<std::string>>{
                 {"il", c.file}, {"check", c.file}, {"find", c.file, "X0"}, {"dump", c.file}}) {
            SCOPED_TRACE(call[0] + " " + c.file);
            const Outcome r = run(call);
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "ladder-cli: " + c.file + ": " + c.reason + "\n");
        }
    }
    // The refused files are left as they were and nothing new appeared.
    EXPECT_EQ(fs::file_size(dir / "partial.lad"), 421u);
    // Directory order is unspecified, hence the sort. missing.lad must not appear, since a failed
    // read may not create it; out is the fixture's out_dir.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"empty.lad", "long.lad", "out", "partial.lad"}));
}

TEST_F(LadderCli, LostOutputIsAFailure) {
    // The shell would create or empty anything else under that name.
    struct stat full {};
    // On Linux, writes to /dev/full fail with ENOSPC, which gives a full disk on demand.
    if (::stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode))
        GTEST_SKIP() << "/dev/full is not a character device here";
    const std::string file = save("p.lad", make_program(10));
    // Text through the C library; a picture through libpng's writer as well.
    for (const std::vector<std::string>& call :
         {std::vector<std::string>{"dump", file}, {"render", file, "-"}}) {
        // Ten empty rows dump as 420 bytes, which a stdio buffer normally holds, so the write
        // error may first surface at the final flush and must still turn the status into 2.
        const Outcome r = run(call, "/dev/full");
        EXPECT_EQ(r.exit_code, 2) << call[0];
        EXPECT_EQ(r.err, "ladder-cli: standard output: No space left on device\n") << call[0];
    }
}

}  // namespace
