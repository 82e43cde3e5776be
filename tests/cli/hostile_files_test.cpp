// Hostile files through every command: texts that would drive a terminal,
// names that would, and files that would make a reader wait for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "il/instruction_list.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/program_builder.h"

using namespace model;
using namespace il;

namespace {

namespace fs = std::filesystem;

// Bytes a terminal acts on (ESC sequences that retitle it or make it type,
// BEL, CR, the C1 CSI), the separators of the text form, and the backslash.
struct Hostile {
    const char* bytes;
    const char* shown;
};
constexpr Hostile kHostile[] = {
    {"\x1B]0;T\x07", "\\x1B]0;T\\x07"},
    {"\x1B[6n", "\\x1B[6n"},
    {"A\rB", "A\\x0DB"},
    {"\x9B"
     "2J",
     "\\x9B2J"},
    {"\x7F\xFF", "\\x7F\\xFF"},
    {"B\\S", "B\\\\S"},
};

// Only printable ASCII and line ends reach the terminal.
void expect_printable(const std::string& out) {
    for (const char c : out) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(c == '\n' || (byte >= 0x20 && byte < 0x7F))
            << "raw byte " << static_cast<int>(byte) << " in:\n"
            << out;
    }
}

class HostileTexts : public CliTest {};

// Each hostile text as a contact's name in column 0 and as a coil's
// parameter in column 9, through every command that prints cell texts.
TEST_F(HostileTexts, AreEscapedByEveryCommand) {
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.shown);
        RowList program = make_program({kRung});
        set_cell(row_at(program.get(), 0)->cells[0], kContactNo, h.bytes);
        set_cell(row_at(program.get(), 0)->cells[9], kOutputCoil, "Y0", h.bytes);
        const std::string file = save("p.lad", program);
        const std::string blank = save("blank.lad", make_program(10));
        const std::string shown = h.shown;

        const CliOutcome il = run({"il", file});
        const std::string listed = " 0  LD  " + shown + "\n 1  OUT Y0 " + shown + "\n";
        EXPECT_EQ(il.out.substr(0, listed.size()), listed);
        const CliOutcome dump = run({"dump", file});
        EXPECT_EQ(dump.out.substr(0, dump.out.find('\n')),
                  "0 1:" + shown + ": 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y0:" + shown);
        const CliOutcome diff = run({"diff", blank, file});
        EXPECT_NE(diff.out.find("  0: 0:: -> 1:" + shown + ":\n"), std::string::npos) << diff.out;
        // xref's lines split at ; too.
        std::string xref_shown = shown;
        if (const auto at = xref_shown.find(';'); at != std::string::npos)
            xref_shown.replace(at, 1, "\\x3B");
        const CliOutcome xref = run({"xref", file});
        EXPECT_NE(xref.out.find(xref_shown + ": 0,0 contact\n"), std::string::npos) << xref.out;
        // find takes the name as dump shows it.
        const CliOutcome found = run({"find", file, shown});
        EXPECT_EQ(found.out, "0 0\n");
        for (const CliOutcome* r : {&il, &dump, &diff, &xref, &found}) {
            expect_printable(r->out);
            EXPECT_EQ(r->err, "");
        }
    }
}

// Every name and parameter the editor's dialogs can make (capitals, digits,
// a blank inside the parameter) is listed exactly as the editor's table
// holds it.
TEST_F(HostileTexts, EveryNameTheEditorMakesIsListedAsTheEditorsTableShowsIt) {
    RowList program = make_program({kRung, kRung, kRung, kRung});
    const char* const names[][2] = {
        {"ABCDEFGHI", "JKLMNOPQR"}, {"STUVWXYZ0", "123456789"}, {"X0", "K 1 A"}, {"T1", " "}};
    for (int row = 0; row < 4; ++row) {
        set_cell(row_at(program.get(), row)->cells[0], kContactNo, names[row][0]);
        set_cell(row_at(program.get(), row)->cells[9], kOutputCoil, names[row][0], names[row][1]);
    }
    const CliOutcome il = run({"il", save("p.lad", program)});

    InstructionTable instructions;
    std::int16_t next = 0;
    Grid grid;
    rows_to_grid(program.get(), grid, 0);
    clear_instructions(instructions);
    translate_grid(grid, {instructions, next});
    std::string expected;
    for (int k = 0; k < kInstructionLines; ++k) {
        expected += (k < 10 ? " " : "") + std::to_string(k) + "  " + instructions[k] + "\n";
    }
    EXPECT_EQ(il.out, expected);
    EXPECT_NE(expected.find("OUT ABCDEFGHI JKLMNOPQR"), std::string::npos);
}

// A file name in a message keeps printable UTF-8 and escapes the rest.
TEST_F(HostileTexts, FileNamesInMessagesAreEscapedButUtf8StaysReadable) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"\x1B]0;owned\x07.lad", "\\x1B]0;owned\\x07.lad"},
        {"\xE7\xA8\x8B\xE5\xBA\x8F.lad", "\xE7\xA8\x8B\xE5\xBA\x8F.lad"},  // 程序.lad
        {"a\xC2\x9B"
         "6n",
         "a\\xC2\\x9B6n"},
        {"bad\xFF", "bad\\xFF"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"il", "check", "dump", "xref"}) {
            const std::string missing = (dir / c.name).string();
            const CliOutcome r = run({command, missing});
            EXPECT_EQ(r.err, file_line(dir.string() + "/" + c.shown, "No such file or directory"))
                << command;
        }
    }
}

// Every message that can show a path or bytes of an input, each reached with
// a hostile name or hostile bytes: only printable bytes reach the terminal,
// the hostile ones as \xHH.
TEST_F(HostileTexts, EveryMessageShowingAPathOrInputBytesEscapesThem) {
    const std::string name = "\x1B]0;T\x07\xC2\x9B", shown = "\\x1B]0;T\\x07\\xC2\\x9B";
    const fs::path hostile = dir / name;
    fs::create_directory(hostile);
    RowList runs = make_program({kRung});
    set_cell(row_at(runs.get(), 0)->cells[0], kContactNo, "X0");
    set_cell(row_at(runs.get(), 0)->cells[9], kOutputCoil, "Y0");
    const std::string good = save("good.lad", runs);
    const std::string program = save(name + "/p.lad", runs);
    set_cell(row_at(runs.get(), 0)->cells[9], kOutputCoil, "X1");  // a coil cannot drive an input
    const std::string refused = save(name + "/refused.lad", runs);
    const std::string good_script = write_bytes("g.script", "0 X0=1\n");
    const std::string good_text =
        write_bytes("g.txt", "0 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n");
    const std::string script = write_bytes(name + "/s.script", "1 X0=1\n2 \x1B[6n\x9B=1\n");
    const std::string text =
        write_bytes(name + "/t.txt", "\x1B[2J 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n");
    const std::string long_run = write_bytes("long.script", "0 X0=1\n2000000000 X0=0\n");
    const std::string in = dir.string() + "/" + shown;

    // Another copy of ladder-cli, beside which no font lies.
    const fs::path copy = hostile / "ladder-cli";
    fs::copy_file(LADDER_CLI, copy);
    const std::string empty = (dir / "empty").string();
    fs::create_directory(empty);

    const struct {
        std::vector<std::string> call;
        std::string err;  // what stderr holds, or begins with for the font
        bool prefix = false;
        std::string runner = LADDER_CLI;
    } cases[] = {
        {{"dump", (hostile / "missing").string()},
         file_line(in + "/missing", "No such file or directory")},
        {{"sim", good, (hostile / "missing").string()},
         file_line(in + "/missing", "No such file or directory")},
        {{"sim", good, script}, file_line(in + "/s.script:2", "'\\x1B[6n\\x9B' is not an operand")},
        {{"sim", refused, script},
         file_line(in + "/refused.lad",
                   "cannot run: row 0 column 9: a coil cannot drive an input 'X1'")},
        {{"render", refused, (dir / "o.png").string(), "--run", script, "--at", "1"},
         file_line(in + "/refused.lad",
                   "cannot run: row 0 column 9: a coil cannot drive an input 'X1'")},
        {{"render", good, (dir / "o.png").string(), "--run", script, "--at", "1"},
         file_line(in + "/s.script:2", "'\\x1B[6n\\x9B' is not an operand")},
        {{"sim", good, good_script, "--vcd", (hostile / "no/x.vcd").string()},
         file_line(in + "/no/x.vcd", "No such file or directory")},
        {{"sim", program, long_run, "--vcd", program},
         file_line(in + "/p.lad", "the same file as the input " + in + "/p.lad, not overwritten")},
        {{"render", program, hostile.string()}, file_line(in, "Is a directory")},
        {{"icon", (hostile / "no/i.png").string()},
         file_line(in + "/no/i.png", "No such file or directory")},
        {{"build", text, (dir / "b.lad").string()},
         file_line(in + "/t.txt",
                   "line 1: raw byte \\x1B (write bytes outside printable ASCII as \\xHH)")},
        {{"build", write_bytes("n.txt", "0\\x1B 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n"),
          (dir / "b.lad").string()},
         file_line(dir.string() + "/n.txt", "line 1: row number '0\\\\x1B' where 0 was expected")},
        {{"build", good_text, hostile.string()}, file_line(in, "Is a directory")},
        {{"sim", good, script, "--\x1B[6n"},
         "ladder-cli: sim: --\\x1B[6n is not an option; try 'ladder-cli --help'\n"},
        {{"\x1B[6n"}, "ladder-cli: no command '\\x1B[6n'; try 'ladder-cli --help'\n"},
        {{"render", good, (dir / "o.png").string()},
         "ladder-cli: no usable font file hzk16: hzk16 (not found), " + in + "/hzk16 (not found), ",
         true,
         copy.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.call));
        std::string command = "timeout 10 " + command_line::quoted(c.runner);
        for (const std::string& arg : c.call) command += " " + command_line::quoted(arg);
        const CliOutcome r =
            command_line::run("cd " + command_line::quoted(empty) + " && " + command, dir / "out");
        EXPECT_EQ(r.exit_code, 2);
        if (c.prefix)
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        else
            EXPECT_EQ(r.err, c.err);
        expect_printable(r.out);
        expect_printable(r.err);
    }
    // A run ended by SIGINT names the dump it did not write.
    const CliOutcome stopped = command_line::run(
        "timeout --preserve-status -s INT 1 " + command_line::quoted(LADDER_CLI) + " sim " +
            command_line::quoted(good) + " " + command_line::quoted(long_run) + " --vcd " +
            command_line::quoted((hostile / "d.vcd").string()),
        dir / "out");
    EXPECT_EQ(stopped.exit_code, 130);
    EXPECT_NE(stopped.err.find("; not written: " + in + "/d.vcd\n"), std::string::npos)
        << stopped.err;
    expect_printable(stopped.err);
    EXPECT_FALSE(fs::exists(hostile / "d.vcd"));
}

// Files that would make a reader wait for ever: a pipe with no writer, a
// socket, a terminal nobody types into. Each command refuses them at once.
class WaitingFiles : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (dir / "sock").c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        terminal_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(terminal_, 0);
        ASSERT_EQ(::grantpt(terminal_), 0);
        ASSERT_EQ(::unlockpt(terminal_), 0);
        tty = ::ptsname(terminal_);
        wrapper = "timeout 10 ";  // a command that waits ends with status 124
    }
    void TearDown() override {
        ::close(socket_);
        ::close(terminal_);
        CliTest::TearDown();
    }

    std::string tty;
    int terminal_ = -1;  // the master side, read without waiting

  private:
    int socket_ = -1;
};

TEST_F(WaitingFiles, AreRefusedAtOnceByEveryCommand) {
    const std::string good = save("good.lad", make_program(10));
    const std::string png = (dir / "out.png").string();
    for (const std::string& file : {(dir / "pipe").string(), (dir / "sock").string(), tty}) {
        const std::vector<std::vector<std::string>> calls = {
            {"il", file},         {"check", file},       {"find", file, "X0"},
            {"dump", file},       {"xref", file},        {"diff", file, good},
            {"diff", good, file}, {"render", file, png}, {"build", file, (dir / "b.lad").string()},
        };
        for (const auto& call : calls) {
            SCOPED_TRACE(call[0] + " " + file);
            const auto started = std::chrono::steady_clock::now();
            const CliOutcome r = run(call);
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, file_line(file, "not a regular file"));
        }
    }
    EXPECT_FALSE(fs::exists(png));
    EXPECT_FALSE(fs::exists(dir / "b.lad"));
}

// A binary file is never written to a terminal: with standard output a
// terminal, an output of "-" is refused and the terminal gets no byte.
TEST_F(WaitingFiles, ABinaryOutputIsNotWrittenToATerminal) {
    const std::string program = save("p.lad", make_program(10));
    const std::string text = write_bytes("p.txt", "0 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n");
    for (const std::vector<std::string>& call : std::vector<std::vector<std::string>>{
             {"build", text, "-"}, {"render", program, "-"}, {"icon", "-"}}) {
        SCOPED_TRACE(call[0]);
        int errors[2];
        ASSERT_EQ(::pipe(errors), 0);
        // Held open here too, so the terminal stays there to be looked at.
        const int slave = ::open(tty.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::dup2(slave, STDOUT_FILENO) < 0 || ::dup2(errors[1], STDERR_FILENO) < 0) _exit(99);
            std::vector<char*> argv = {const_cast<char*>(LADDER_CLI)};
            for (const std::string& arg : call) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(LADDER_CLI, argv.data());
            _exit(98);
        }
        ::close(errors[1]);
        std::string err;
        char block[512];
        for (ssize_t n; (n = ::read(errors[0], block, sizeof block)) > 0;) err.append(block, n);
        ::close(errors[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(err,
                  file_line("standard output", "a terminal; a binary file is not written to it"));
        EXPECT_EQ(::read(terminal_, block, sizeof block), -1);  // nothing arrived
        EXPECT_EQ(errno, EAGAIN);
        ::close(slave);
    }
}

}  // namespace
