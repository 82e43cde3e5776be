// ladder-cli, run as a user runs it, on program files made here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/LINK.h"
#include "tests/il/program_builder.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/command_line.h"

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
    std::string write_bytes(const std::string& name, std::size_t size) {
        return write_bytes(name, std::string(size, '\0'));
    }
};

void expect_usage_error(const Outcome& r) {
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: ladder-cli"), std::string::npos) << r.err;
}

TEST_F(LadderCli, HelpPrintsTheUsageAndSucceeds) {
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage: ladder-cli", 0), 0u);
    for (const char* call : {"il FILE", "check FILE", "find FILE NAME", "dump FILE"}) {
        EXPECT_NE(r.out.find(call), std::string::npos) << call;
    }
}

TEST_F(LadderCli, WrongCallsPrintTheUsageOnStderr) {
    const std::string file = save("p.lad", make_program(10));
    const std::vector<std::vector<std::string>> calls = {
        {},        {"frob"},       {"frob", file}, {"il"},           {"il", file, file},
        {"check"}, {"find", file}, {"dump"},       {"--help", "il"}, {"-h"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.empty() ? "(none)" : call[0]);
        expect_usage_error(run(call));
    }
}

TEST_F(LadderCli, IlPrintsTheHundredNumberedLinesOfTheFirstTenRows) {
    RowList program = make_program(12);
    mlink* head = program.get();
    set_ids(row_at(head, 0), {1, 1, 11, 11, 11, 11, 11, 11, 11, 9});
    set_cell(row_at(head, 0)->element[0], 1, "X0");
    set_cell(row_at(head, 0)->element[1], 1, "X1");
    set_cell(row_at(head, 0)->element[9], 9, "T0", "K10");
    set_cell(row_at(head, 1)->element[0], 2, "X2");
    set_ids(row_at(head, 2), {1, 11, 11, 11, 11, 11, 11, 11, 11, 10});
    set_cell(row_at(head, 2)->element[0], 1, "X3");
    set_cell(row_at(head, 2)->element[9], 10, "END");
    set_ids(row_at(head, 10), kRung);  // below the first ten rows: not listed
    set_cell(row_at(head, 10)->element[0], 1, "X10");
    const Outcome r = run({"il", save("p.lad", program)});

    const char* written[] = {"LD  X0", "OR  X2", "AND  X1", "OUT T0 K10", "LD  X3", "END  "};
    std::string expected;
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
    RowList broken_far_down = make_program(std::vector<RowIds>(31, kRung));
    row_at(broken_far_down.get(), 30)->element[9].id = ID_CONTACT_NO;
    struct Case {
        std::string file;
        std::string out;
        int exit_code;
    };
    const Case cases[] = {
        {save("right.lad", right), "RIGHT\n", 0},
        {save("coil.lad", coil_in_column_5), "ERROR NUM: 12\n", 1},
        {save("far.lad", broken_far_down), "ERROR NUM: 1\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = run({"check", c.file});
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, c.exit_code);
    }
}

TEST_F(LadderCli, FindPrintsRowAndColumnOfTheFirstHit) {
    RowList program = make_program(20);
    set_cell(row_at(program.get(), 12)->element[3], 1, "X001");
    set_cell(row_at(program.get(), 14)->element[0], 1, "X001");
    const std::string file = save("p.lad", program);

    const Outcome hit = run({"find", file, "X001"});
    EXPECT_EQ(hit.out, "12 3\n");
    EXPECT_EQ(hit.exit_code, 0);
    for (const char* name : {"X1", "x001"}) {
        const Outcome miss = run({"find", file, name});
        EXPECT_EQ(miss.out, "") << name;
        EXPECT_EQ(miss.err, "") << name;
        EXPECT_EQ(miss.exit_code, 1) << name;
    }
}

TEST_F(LadderCli, DumpPrintsEveryCellOfEveryRow) {
    RowList program = make_program(11);
    set_cell(row_at(program.get(), 0)->element[0], 14, "X0");
    set_cell(row_at(program.get(), 0)->element[9], 9, "T0", "K10");
    set_cell(row_at(program.get(), 10)->element[4], -7, "", "P");
    const Outcome r = run({"dump", save("p.lad", program)});

    std::string expected;
    for (int y = 0; y < 11; ++y) {
        expected += std::to_string(y);
        for (int x = 0; x < 10; ++x) {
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
        ReadError reason;
    };
    const Case cases[] = {
        {(dir / "missing.lad").string(), ReadError::cannot_open},
        {dir.string(), ReadError::cannot_open},
        {write_bytes("empty.lad", 0), ReadError::empty},
        {write_bytes("partial.lad", 421), ReadError::partial_record},
        {write_bytes("long.lad", std::size_t{420} * (kMaxRows + 1)), ReadError::too_many_rows},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& call : std::vector<std::vector<std::string>>{
                 {"il", c.file}, {"check", c.file}, {"find", c.file, "X0"}, {"dump", c.file}}) {
            SCOPED_TRACE(call[0] + " " + c.file);
            const Outcome r = run(call);
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_EQ(r.out, "");
            const std::string line =
                "ladder-cli: file '" + c.file + "' " + describe(c.reason) + "\n";
            EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
            // Besides the model's own console line nothing else is said.
            std::string rest = r.err;
            rest.erase(rest.find(line), line.size());
            EXPECT_TRUE(rest.empty() || rest == "write to file error!!!\n") << rest;
        }
    }
    // The refused files are left as they were and nothing new appeared.
    EXPECT_EQ(fs::file_size(dir / "partial.lad"), 421u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"empty.lad", "long.lad", "out", "partial.lad"}));
}

TEST_F(LadderCli, LostOutputIsAFailure) {
    const Outcome r = run({"dump", save("p.lad", make_program(10))}, "/dev/full");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "ladder-cli: cannot write the output\n");
}

}  // namespace
