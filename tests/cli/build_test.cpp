// ladder-cli build, the inverse of dump, run as a user runs them: on every
// file of the fuzz corpora and on random programs, and on bad text.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

using namespace model;

namespace {

namespace fs = std::filesystem;

// A file whose text fields are each their text then zeros and whose spare_text
// fields are all zeros: the editor writes no other kind.
bool clean(const std::string& file) {
    // The text must end inside its field, so a field without a zero fails. When nothing but zeros
    // follows to the end of the file, find_first_not_of gives npos, which as the largest size_t
    // passes the >= test. X0 and then zeros passes; X0, a zero and then z fails.
    const auto zeros_after_text = [&](std::size_t at, std::size_t width) {
        const std::size_t end = file.find('\0', at);
        if (end >= at + width) return false;
        return file.find_first_not_of('\0', end) >= at + width;
    };
    // A cell record holds the id in bytes 0 and 1, the two texts at 2 and 12, and spare_text from
    // 22 to its end.
    for (std::size_t at = 0; at < file.size(); at += kCellRecordBytes) {
        if (!zeros_after_text(at + 2, 10) || !zeros_after_text(at + 12, 10)) return false;
        if (file.find_first_not_of('\0', at + 22) < at + kCellRecordBytes) return false;
    }
    return true;
}

// Takes a program file through dump and build and compares the result. GoogleTest makes a new
// fixture object for each test, so clean_files starts at 0 in each.
class Build : public CliTest {
  protected:
    // dump FILE, build its text, and hold the result against FILE: the same
    // bytes for a clean file, the same dump for any other.
    void expect_round_trip(const std::string& file) {
        SCOPED_TRACE(file);
        const CliOutcome dumped = run({"dump", file});
        // A failed ASSERT leaves only this helper: the calling test goes on with its next file.
        ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
        const std::string text = write_bytes("text", dumped.out);
        const std::string built = (dir / "built.lad").string();
        const CliOutcome build = run({"build", text, built});
        ASSERT_EQ(build.exit_code, 0) << build.err;
        EXPECT_EQ(build.out + build.err, "");
        const std::string original = read_file(file);
        if (clean(original)) {
            // Compared outside EXPECT_EQ, so that a failure prints the short message and not two
            // binary files.
            EXPECT_TRUE(read_file(built) == original) << "bytes differ";
            ++clean_files;
        } else {
            EXPECT_EQ(run({"dump", built}).out, dumped.out);
        }
    }

    int clean_files = 0;
};

TEST_F(Build, GivesBackEveryFileOfTheFuzzCorpora) {
    int readable = 0;
    for (const auto& corpus : fs::directory_iterator(fs::path(LADDER_SOURCE_DIR) / "fuzz/corpus")) {
        for (const auto& entry : fs::directory_iterator(corpus)) {
            const std::uintmax_t size = entry.file_size();
            // A program file is a whole number of rows: at 420 bytes a row, 840 bytes are taken
            // and 419 passed over.
            if (size == 0 || size % kRowRecordBytes != 0) continue;  // not a program file
            expect_round_trip(entry.path().string());
            ++readable;
        }
    }
    // Without these floors an empty corpus, or one with no clean file, would pass with little or
    // nothing compared.
    EXPECT_GT(readable, 10);
    EXPECT_GT(clean_files, 0);
    EXPECT_LT(clean_files, readable);  // dirty files were among them too
}

// Random programs with hostile texts and any ids, through the real commands
// (the model's own test runs thousands more in process).
TEST_F(Build, GivesBackRandomProgramsWithAnyIdsAndTexts) {
    std::mt19937 random(1222);
    // At most 9 bytes of text leave a zero at the end of each 10-byte field, which clean() asks
    // for.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 9);
    for (int run_number = 0; run_number < 100; ++run_number) {
        // Runs 3, 7, 11 and so on to 99 are dirty, 25 of the 100; the others must come back byte
        // for byte.
        const bool dirty = run_number % 4 == 3;
        // 1 to 13 rows: run 12 has 13, run 13 has 1 again.
        std::string file(static_cast<std::size_t>(1 + run_number % 13) * kRowRecordBytes, '\0');
        for (std::size_t at = 0; at < file.size(); at += kCellRecordBytes) {
            file[at] = static_cast<char>(byte(random));
            file[at + 1] = static_cast<char>(byte(random));
            for (const std::size_t field : {std::size_t{2}, std::size_t{12}}) {
                const int n = length(random);
                // The bytes are 1 to 255, never 0, which would end the text early: a drawn 254
                // gives 255, and 255 gives 1.
                for (int k = 0; k < n; ++k)
                    file[at + field + k] = static_cast<char>(1 + byte(random) % 255);
            }
            // Lands in bytes 22 to 31 of the cell, inside spare_text, where a nonzero byte makes
            // expect_round_trip compare dumps instead of bytes.
            if (dirty) file[at + 22 + length(random)] = static_cast<char>(byte(random));
        }
        expect_round_trip(write_bytes("random.lad", file));
    }
}

// A bad line is named with its number and reason, and nothing is written:
// an OUT that existed keeps its bytes.
TEST_F(Build, RefusesABadLineAndWritesNothing) {
    const std::string good = "0 1:X0: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 9:Y0:\n";
    // As long as a one-row file, so the size would not show an overwrite; the bytes do.
    const std::string old_bytes(420, '\x07');
    // Row numbers are held to their exact text, so -0, +1 and 01 fail although their values fit.
    // K1234567890 is 11 bytes against a limit of 9, and 4097 zeros are one byte over the longest
    // line. An empty line between rows is a bad line with 1 field.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {good + "1 1:X0:\n", "line 2: 2 fields where a row number and 10 cells were expected"},
        {good + "1 1:X\\e: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n",
         "line 2: cell 0: name: bad escape '\\\\e' (a backslash starts \\\\ or \\xHH)"},
        {"0 70000:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n",
         "line 1: cell 0: id '70000' is not a 16-bit number (-32768 to 65535)"},
        {"0 9:Y0:K1234567890 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n",
         "line 1: cell 0: canshu is 11 bytes long, more than 9"},
        {"", "line 1: no rows"},
        {"-0 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n",
         "line 1: row number '-0' where 0 was expected"},
        {good + "+1 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n",
         "line 2: row number '+1' where 1 was expected"},
        {good + "01 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n",
         "line 2: row number '01' where 1 was expected"},
        {good + "\n" + good, "line 2: 1 fields where a row number and 10 cells were expected"},
        {good + std::string(4097, '0') + "\n", "line 2: longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string text = write_bytes("bad.txt", c.text);
        const std::string out = write_bytes("old.lad", old_bytes);
        const CliOutcome r = run({"build", text, out});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, file_line(text, c.reason));
        EXPECT_EQ(read_file(out), old_bytes);
        // The same text with an output that does not exist yet: the refusal must not create it.
        const CliOutcome to_new = run({"build", text, (dir / "new.lad").string()});
        EXPECT_EQ(to_new.exit_code, 2);
        EXPECT_FALSE(fs::exists(dir / "new.lad"));
    }
    // Besides the two files written here there may be only the out folder from SetUp, so a
    // temporary file left in dir would show. Sorted because directory order is unspecified.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bad.txt", "old.lad", "out"}));
}

// What editors write: CRLF line ends, empty lines after the last row.
TEST_F(Build, TakesTheLineEndsEditorsWrite) {
    const std::string row0 = "0 1:X0: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 9:Y0:";
    const std::string row1 = "1 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::";
    const std::string plain = (dir / "plain.lad").string();
    // The reference for the variants below, hence ASSERT: without it the comparisons mean nothing.
    ASSERT_EQ(run({"build", write_bytes("plain.txt", row0 + "\n" + row1 + "\n"), plain}).exit_code,
              0);
    // CRLF on both rows, one empty line at the end, CRLF with mixed empty lines at the end, and no
    // line end after the last row.
    for (const std::string& text : {row0 + "\r\n" + row1 + "\r\n", row0 + "\n" + row1 + "\n\n",
                                    row0 + "\r\n" + row1 + "\r\n\r\n\n", row0 + "\n" + row1}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::string out = (dir / "made.lad").string();
        const CliOutcome r = run({"build", write_bytes("edited.txt", text), out});
        // made.lad still holds the result of the variant before, so after a failed build the bytes
        // could compare equal; the exit code tells.
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(read_file(out), read_file(plain));
    }
}

TEST_F(Build, NamesATextOrOutputItCannotUse) {
    const std::string text = write_bytes("p.txt", "0 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n");
    const std::string missing = (dir / "missing.txt").string();
    const CliOutcome no_text = run({"build", missing, (dir / "p.lad").string()});
    EXPECT_EQ(no_text.exit_code, 2);
    EXPECT_EQ(no_text.err, file_line(missing, "No such file or directory"));
    const CliOutcome no_folder = run({"build", text, (dir / "none/p.lad").string()});
    EXPECT_EQ(no_folder.exit_code, 2);
    EXPECT_EQ(no_folder.err, file_line((dir / "none/p.lad").string(), "No such file or directory"));
    const CliOutcome device = run({"build", text, "/dev/null"});
    EXPECT_EQ(device.err, file_line("/dev/null", "not a regular file"));
    // The same text builds once the output can be used, so the two refusals before came from the
    // output paths. Ten cells of id 0 with empty texts make 420 zero bytes.
    const CliOutcome made = run({"build", text, (dir / "p.lad").string()});
    EXPECT_EQ(made.exit_code, 0);
    EXPECT_EQ(read_file(dir / "p.lad"), std::string(420, '\0'));
}

}  // namespace
