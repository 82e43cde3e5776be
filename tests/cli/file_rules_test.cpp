// Every file a command reads or writes, tried with every kind of file that
// must not be taken as it comes: each is answered at once with status 2 and
// one line naming the file and the reason, nothing waits, nothing partial is
// left, and no input changes; the ones that must work (an own link, "-")
// give what the plain file gives.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model/link_rule.h"
#include "tests/cli/cli_runner.h"

namespace {

namespace fs = std::filesystem;

// The role decides what a test puts in the slot: good_file() has a file for the three input roles,
// while output has none and takes the separate branches for written files.
enum class Role { program, script, text, output };

// One file operand of one command: `@` in args stands for it.
struct Slot {
    Role role;
    // The first element is the command. In output slots other than icon's, the second must be the
    // first input, because first_input() reads it by position.
    std::vector<std::string> args;
};

// These are the ways the operand is presented. own_link and standard_stream must work like a plain
// file; the others must be refused. the_input_itself and full_disk apply to output slots,
// dev_zero_on_standard_input to input slots, and elsewhere they are passed over.
enum class Hostile {
    fifo,
    socket,
    folder,
    missing_folder,
    others_sticky_link,
    own_link,
    standard_stream,
    the_input_itself,
    full_disk,
    dev_zero,
    dev_zero_on_standard_input,
};

struct Case {
    const char* name;
    Hostile hostile;
};

// The names become the last part of the test names, so GoogleTest needs them unique and free of
// blanks and dashes.
const Case kCases[] = {
    {"Fifo", Hostile::fifo},
    {"Socket", Hostile::socket},
    {"Folder", Hostile::folder},
    {"MissingFolder", Hostile::missing_folder},
    {"AnotherUsersLinkInAStickyFolder", Hostile::others_sticky_link},
    {"OwnLink", Hostile::own_link},
    {"Dash", Hostile::standard_stream},
    {"TheInputItself", Hostile::the_input_itself},
    {"FullDisk", Hostile::full_disk},
    {"DevZero", Hostile::dev_zero},
    {"DevZeroOnStandardInput", Hostile::dev_zero_on_standard_input},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a parameter would be printed as raw bytes, pointer included.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr uid_t kOtherUser = 65534;  // nobody

// A failed stat also gives false, so a system without /dev/zero skips those cases instead of
// failing them.
bool is_char_device(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// The names in a folder.
std::set<std::string> listing(const fs::path& folder) {
    // A set makes two listings comparable with ==, since directory_iterator promises no order.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

class FileRules : public CliTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        wrapper = "timeout 10 ";  // a command that waits ends with status 124
        // Inputs and outputs get separate folders, so a listing of "made" shows just what the
        // commands produce. "in" also serves as the operand of the folder case.
        fs::create_directory(dir / "in");
        fs::create_directory(dir / "made");
        const fs::path examples = fs::path(LADDER_SOURCE_DIR) / "examples";
        // The commands work on copies, so one that wrongly wrote to its input would not damage the
        // examples.
        for (const char* name : {"latch.lad", "latch.script", "latch.txt"})
            fs::copy_file(examples / name, dir / "in" / name);
        program = dir / "in/latch.lad";
        script = dir / "in/latch.script";
        text = dir / "in/latch.txt";
        // Outputs of calls whose input is tried, which must never appear.
        png = dir / "made/out.png";
        built = dir / "made/out.lad";
    }

    // A command appears once for each operand position that needs trying: diff is listed twice so
    // that both its left and its right file take the hostile operand. The fixed operands are paths
    // assigned in SetUp(), so the list must be built after it.
    std::vector<Slot> slots() const {
        return {
            {Role::program, {"il", "@"}},
            {Role::program, {"check", "@"}},
            {Role::program, {"find", "@", "X0"}},
            {Role::program, {"dump", "@"}},
            {Role::program, {"xref", "@"}},
            {Role::program, {"diff", "@", program}},
            {Role::program, {"diff", program, "@"}},
            {Role::program, {"render", "@", png}},
            {Role::program, {"sim", "@", script}},
            {Role::script, {"sim", program, "@"}},
            {Role::script, {"render", program, png, "--run", "@", "--at", "200"}},
            {Role::text, {"build", "@", built}},
            {Role::output, {"render", program, "@"}},
            {Role::output, {"render", program, "@", "--run", script, "--at", "200"}},
            {Role::output, {"icon", "@"}},
            {Role::output, {"sim", program, script, "--vcd", "@"}},
            {Role::output, {"build", text, "@"}},
        };
    }

    // A good file of the slot's kind.
    std::string good_file(Role role) const {
        switch (role) {
            case Role::program:
                return program;
            case Role::script:
                return script;
            case Role::text:
                return text;
            case Role::output:
                break;
        }
        // An output slot has no good file to read. Callers therefore choose another path for that
        // role before they use the result.
        return "";
    }

    // The call with `file` in the slot.
    static std::vector<std::string> call(const Slot& slot, const std::string& file) {
        std::vector<std::string> args = slot.args;
        // An argument is replaced when the whole of it is "@". With file f, {"diff", "@", program}
        // becomes diff f program.
        for (std::string& arg : args)
            if (arg == "@") arg = file;
        return args;
    }

    // The input a call reads that an output may not be: the first one.
    static std::string first_input(const Slot& slot) {
        // For {"sim", program, script, "--vcd", "@"} this is the program, not the script. icon
        // reads no input, so it gives the empty string, which the_input_itself takes as a reason
        // to pass the slot over.
        return slot.args[0] == "icon" ? "" : slot.args[1];
    }

    // Runs the call, which must be refused at once: status 2, the one line,
    // nothing on stdout, no output made, no input changed.
    void expect_refused(const Slot& slot, const std::string& file, const std::string& line,
                        const std::string& stdin_from = "") {
        // The state is taken before the run and compared after it, so files already in "made" from
        // earlier slots do not count as left behind.
        const std::string before_program = read_file(program), before_text = read_file(text);
        const std::set<std::string> made_before = listing(dir / "made");
        const auto started = std::chrono::steady_clock::now();
        const CliOutcome r = run(call(slot, file), "", stdin_from);
        // The bound is half of the wrapper's 10 seconds. A command that waits is killed at 10, and
        // so fails both here and on the status, 124 instead of 2.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, line);
        EXPECT_EQ(listing(dir / "made"), made_before) << "a file was left behind";
        EXPECT_EQ(read_file(program), before_program);
        EXPECT_EQ(read_file(text), before_text);
    }

    // What the call gives with a plain file in the slot: its status and
    // standard output, and for an output slot the file's bytes.
    struct Result {
        // The status is compared with the plain call's and not required to be 0, so the comparison
        // also holds for a command whose normal answer is another status.
        int exit_code;
        std::string out;
        std::string written;
        bool operator==(const Result&) const = default;
    };
    // This runs the command itself to learn the right answer, so no expected bytes are kept in the
    // test. It must run before the special operand is tried, and it removes its output file so
    // that the next slot starts without it.
    Result reference(const Slot& slot) {
        const std::string target = (dir / "made/reference").string();
        const CliOutcome r =
            run(call(slot, slot.role == Role::output ? target : good_file(slot.role)));
        EXPECT_EQ(r.err, "");
        Result result{r.exit_code, r.out, ""};
        if (slot.role == Role::output) {
            result.written = read_file(target);
            // Without this check a command that wrote nothing would match its own empty result.
            EXPECT_FALSE(result.written.empty());
            fs::remove(target);
        }
        return result;
    }

    fs::path program, script, text, png, built;
};

// One test runs per kind of file, and it tries that kind in each slot. The slots share one folder,
// so each case must remove the files whose names it will create again. A failed EXPECT goes on to
// the next slot; a failed ASSERT ends the test.
TEST_P(FileRules, EveryCommandAnswersAtOnce) {
    const Hostile hostile = GetParam().hostile;
    if (hostile == Hostile::others_sticky_link && ::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    if ((hostile == Hostile::dev_zero || hostile == Hostile::dev_zero_on_standard_input) &&
        !is_char_device("/dev/zero"))
        GTEST_SKIP() << "/dev/zero is not a character device here";
    // This tries the very call the case depends on. A missing unshare and a refused one both give
    // a nonzero status.
    if (hostile == Hostile::full_disk && std::system("unshare -m true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no private mount namespace (unshare -m) for a small full tmpfs";

    for (const Slot& slot : slots()) {
        const bool output = slot.role == Role::output;
        SCOPED_TRACE(slot.args[0] + (output ? " output" : " input") +
                     " in: " + testing::PrintToString(slot.args));
        switch (hostile) {
            case Hostile::fifo: {
                const fs::path fifo = dir / "fifo";
                // mkfifo fails on a name that exists, hence the removal at the end of the case.
                // Nobody opens the other end, so a command that simply opened the pipe would
                // block.
                ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                expect_refused(slot, fifo, file_line(fifo, "not a regular file"));
                // An output slot must not have replaced the pipe with a regular file.
                EXPECT_TRUE(fs::is_fifo(fifo));
                fs::remove(fifo);
                break;
            }
            case Hostile::socket: {
                const fs::path path = dir / "sock";
                const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                // The structure starts zeroed and the copy stops one byte short, so the path stays
                // null-terminated. The test folder's path must be short enough to fit in sun_path.
                std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
                ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                expect_refused(slot, path, file_line(path, "not a regular file"));
                ::close(sock);
                // Closing a socket leaves its name in the folder, and binding to that name again
                // would fail for the next slot.
                fs::remove(path);
                break;
            }
            case Hostile::folder:
                expect_refused(slot, dir / "in", file_line(dir / "in", "Is a directory"));
                break;
            case Hostile::missing_folder: {
                // The folder is missing, not just the file, because a missing file is a normal
                // operand for an output. This way one expected line fits both roles.
                const fs::path missing = dir / "no-such-folder/file";
                expect_refused(slot, missing, file_line(missing, "No such file or directory"));
                break;
            }
            case Hostile::others_sticky_link: {
                // The victim: a file of this user that the link points to.
                const fs::path sticky = dir / "shared", victim = dir / "victim",
                               link = sticky / "link";
                fs::create_directory(sticky);
                // Mode 01777 is a folder that everybody may write to, with the sticky bit set, as
                // /tmp usually is.
                fs::permissions(sticky, fs::perms(01777));
                // The victim lies outside the sticky folder. An output slot has no good file, so
                // the program serves as the content that must survive.
                fs::copy_file(output ? program : fs::path(good_file(slot.role)), victim);
                fs::create_symlink(victim, link);
                // lchown changes the link itself, where chown would follow it and change the
                // victim. The link's owner is then neither the running user, root, nor the owner
                // of the folder.
                ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
                const std::string held = read_file(victim);
                expect_refused(slot, link, file_line(link, model::kUnsafeLinkReason));
                EXPECT_EQ(read_file(victim), held);
                EXPECT_TRUE(fs::is_symlink(link));
                fs::remove_all(sticky);
                fs::remove(victim);
                break;
            }
            case Hostile::own_link: {
                const Result expected = reference(slot);
                const fs::path target = dir / "made/target", link = dir / "link";
                if (output) {
                    // The old content shows that an output really replaces the target. The
                    // temporary stream is closed at the end of this statement, so the bytes are on
                    // file before the command runs.
                    std::ofstream(target) << "old";
                } else {
                    fs::copy_file(good_file(slot.role), target);
                }
                fs::create_symlink(target, link);
                const CliOutcome r = run(call(slot, link));
                EXPECT_EQ(r.err, "");
                EXPECT_EQ((Result{r.exit_code, r.out, output ? read_file(target) : ""}), expected);
                EXPECT_TRUE(fs::is_symlink(link)) << "the link stays, its target is replaced";
                fs::remove(link);
                fs::remove(target);
                break;
            }
            case Hostile::standard_stream: {
                const Result expected = reference(slot);
                const fs::path to = dir / "stdout";
                // An output slot's bytes go to standard output, which is sent to a file here; an
                // input slot gets its good file on standard input.
                const CliOutcome r = output ? run(call(slot, "-"), to)
                                            : run(call(slot, "-"), "", good_file(slot.role));
                EXPECT_EQ(r.err, "");
                // For an output, standard output carries the file itself, so its text is blanked
                // on both sides and the bytes are compared as the written part.
                EXPECT_EQ(
                    (Result{r.exit_code, output ? "" : r.out, output ? read_file(to) : ""}),
                    (Result{expected.exit_code, output ? "" : expected.out, expected.written}));
                EXPECT_FALSE(fs::exists(dir / "-"));
                break;
            }
            case Hostile::the_input_itself: {
                if (!output || first_input(slot).empty()) break;
                const std::string input = first_input(slot);
                expect_refused(
                    slot, input,
                    file_line(input, "the same file as the input " + input + ", not overwritten"));
                // The same file through a link of this user's.
                const fs::path link = dir / "to-input";
                // The path now differs from the input's while the file is the same, so comparing
                // names would not be enough. The message names the link as given, then the input
                // by its own path.
                fs::create_symlink(input, link);
                expect_refused(
                    slot, link,
                    file_line(link, "the same file as the input " + input + ", not overwritten"));
                fs::remove(link);
                break;
            }
            case Hostile::full_disk: {
                if (!output) break;
                // A tmpfs seen by this one command only, filled before it runs;
                // what it holds afterwards is listed into the test's folder.
                const fs::path disk = dir / "disk", out = disk / "out";
                fs::create_directory(disk);
                // "old" is written before the disk is filled, so there is an earlier file to
                // preserve. yes writes until the 64 KiB are used up and then fails; the true after
                // it keeps the && chain going. The wrapper is not part of this command line, so
                // timeout is written out.
                std::string shell =
                    "mount -t tmpfs -o size=64k tmpfs " + command_line::quoted(disk) +
                    " && printf old > " + command_line::quoted(out) + " && { yes > " +
                    command_line::quoted(disk / "fill") + " 2>/dev/null; true; } && timeout 10 " +
                    command_line::quoted(LADDER_CLI);
                for (const std::string& arg : call(slot, out))
                    shell += " " + command_line::quoted(arg);
                // The status is saved at once, before ls and cat replace it, and handed on by
                // exit. The semicolons let these steps run although the command fails. Their
                // results go outside the tmpfs, which is full and vanishes with its namespace when
                // the shell ends.
                shell += "; status=$?; ls -A " + command_line::quoted(disk) + " > " +
                         command_line::quoted(dir / "left") + "; cat " + command_line::quoted(out) +
                         " > " + command_line::quoted(dir / "old") + "; exit $status";
                // The script is quoted once more as a whole, because sh -c takes it as a single
                // argument; the quoting inside it is for that inner shell.
                const CliOutcome r = command_line::run(
                    "unshare -m sh -c " + command_line::quoted(shell), dir / "out");
                EXPECT_EQ(r.exit_code, 2);
                EXPECT_EQ(r.err, file_line(out, "No space left on device"));
                // ls sorts its names, so fill comes before out, and -A would also show a temporary
                // file whose name begins with a dot.
                EXPECT_EQ(read_file(dir / "left"), "fill\nout\n") << "nothing partial left";
                EXPECT_EQ(read_file(dir / "old"), "old") << "the old file as it was";
                break;
            }
            case Hostile::dev_zero:
                // Given by name, the device is refused for its type, before its endless zero bytes
                // could be read.
                expect_refused(slot, "/dev/zero", file_line("/dev/zero", "not a regular file"));
                break;
            case Hostile::dev_zero_on_standard_input: {
                if (output) break;
                // Standard input is not refused for being a device here, so a size limit has to
                // end the reading. Zero bytes contain no line end, so for a script or a text the
                // first line grows past 4096 bytes; a program runs into its limit on rows.
                const char* reason = slot.role == Role::program ? "-: more than 32768 rows"
                                     : slot.role == Role::script
                                         ? "-:1: longer than 4096 bytes"
                                         : "-: line 1: longer than 4096 bytes";
                expect_refused(slot, "-", std::string("ladder-cli: ") + reason + "\n", "/dev/zero");
                break;
            }
        }
    }
}

// The names come out as Files/FileRules.EveryCommandAnswersAtOnce/Fifo, so one kind of file can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Files, FileRules, ::testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
