// The program's text form: rows written as lines and read back, on thousands
// of random programs, and bad lines refused with their number and reason.
#include "model/program_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "model/program.h"
#include "tests/support/temp_folder.h"

using namespace model;

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// Thousands of files written and read back, in memory: the text is tested
// here, not the way a save reaches the disk.
class ProgramText : public ::testing::Test {
  protected:
    Bytes file_bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void write_file(const fs::path& path, const Bytes& bytes) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller reads it back. Truncation matters because the tests reuse
        // in.lad, and a shorter program must not keep the tail of a longer one.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    test_support::TempFolder folder{test_support::TempFolder::Enter::no,
                                    test_support::TempFolder::Storage::memory};
    // Refers to the path held by folder, so it must stay declared after it: members are
    // initialised in declaration order.
    const fs::path& dir = folder.path();
};

// row_text gives a line without its newline, so one is added after each row, the last included. A
// null head gives an empty text.
std::string text_of(const Row* head) {
    std::string text;
    for (const Row* row = head; row != nullptr; row = row->next) text += row_text(*row) + "\n";
    return text;
}

// Reads `text` line by line, as build does.
RowList read_text(const std::string& text, ProgramTextReader& reader) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        // A refusal leaves start at the beginning of the refused line, so the call after the loop
        // still runs on the text from there. The line and reason the tests expect depend on that
        // extra call not replacing the first error.
        if (!reader.add_line(std::string_view(text).substr(start, end - start))) break;
    }
    // Passes on a last line that has no newline. After a final newline start equals the size, so
    // no extra empty line is added; an empty text reaches finish without any line.
    if (start < text.size()) reader.add_line(std::string_view(text).substr(start));
    return reader.finish();
}

// A random program file of 1 to 40 rows. Clean: every text field is its
// text then zeros and spare_text is all zeros, as the editor writes them. Otherwise
// any bytes at all: garbage after a terminator, fields without one, spare_text
// filled.
Bytes random_file(std::mt19937& random, bool clean) {
    const int rows = std::uniform_int_distribution<int>(1, 40)(random);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 9), small(0, 3);
    // Starting from zeros is what makes a clean file clean: the bytes after each text and the
    // spare bytes are simply never written.
    Bytes file(static_cast<std::size_t>(rows) * kRowRecordBytes, '\0');
    for (std::size_t at = 0; at < file.size(); at += kCellRecordBytes) {
        char* cell = file.data() + at;
        cell[0] = static_cast<char>(byte(random));
        // The second id byte is random in a quarter of the cells, 0xFF in 3/16 of them and 0 in
        // the other 9/16.
        cell[1] = static_cast<char>(small(random) == 0   ? byte(random)
                                    : small(random) == 0 ? 0xFF
                                                         : 0);
        if (!clean) {
            for (int k = 2; k < kCellRecordBytes; ++k) cell[k] = static_cast<char>(byte(random));
            // Three times in four a zero is forced at one of the field's ten bytes, 2 to 11 here
            // and 12 to 21 below. Otherwise the field has a terminator only if a random byte
            // happens to be zero.
            if (small(random) != 0) cell[2 + length(random)] = '\0';
            if (small(random) != 0) cell[12 + length(random)] = '\0';
            continue;
        }
        for (const int field : {2, 12}) {
            // At most 9 of the 10 bytes are filled, so a clean field keeps its terminating zero.
            const int n = small(random) == 0 ? 0 : length(random);
            for (int k = 0; k < n; ++k) {
                // Hostile and separating bytes often, any byte but zero sometimes.
                static const char kAwkward[] = " :\\\x1B\x07\r\n\x9B\xFF\x7Fx0";
                // Neither branch can give a zero, which would end the text early and leave bytes
                // after it. The first yields 1 to 255 (byte 255 wraps to 1), and the second leaves
                // out the array's own terminator.
                cell[field + k] = small(random) == 0
                                      ? static_cast<char>(1 + byte(random) % 255)
                                      : kAwkward[byte(random) % (sizeof kAwkward - 1)];
            }
        }
    }
    return file;
}

// dump then build, in process: the text of the file read, read back and
// written as a file again.
Bytes round_trip(const fs::path& in, const fs::path& out, std::string* text) {
    // Failures come back as a short message in place of the file's bytes, so the caller's
    // assertion prints the step that failed.
    RowList program = read_program_file(in.c_str());
    if (!program) return "unreadable";
    *text = text_of(program.get());
    ProgramTextReader reader;
    RowList built = read_text(*text, reader);
    if (!built)
        return "refused: line " + std::to_string(reader.error_line()) + " " + reader.error();
    if (save_program_file(built.get(), out.c_str()) != 1) return "not saved";
    std::ifstream back(out, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(back), {});
}

TEST_F(ProgramText, CleanFilesComeBackByteForByte) {
    std::mt19937 random(20261222);
    for (int run = 0; run < 3000; ++run) {
        const Bytes file = random_file(random, true);
        write_file(dir / "in.lad", file);
        std::string text;
        const Bytes back = round_trip(dir / "in.lad", dir / "out.lad", &text);
        // Compared with == inside ASSERT_TRUE so that a failure prints 80 bytes at most, not two
        // binary files of up to 40 rows.
        ASSERT_TRUE(back == file) << "run " << run << ": " << back.substr(0, 80) << "\n" << text;
    }
}

TEST_F(ProgramText, AnyReadableFileComesBackWithTheSameText) {
    std::mt19937 random(42);
    for (int run = 0; run < 3000; ++run) {
        write_file(dir / "in.lad", random_file(random, false));
        std::string text;
        const Bytes back = round_trip(dir / "in.lad", dir / "out.lad", &text);
        // Also catches a failed step: "unreadable", for example, is 10 bytes long and no whole
        // number of rows.
        ASSERT_EQ(back.size() % kRowRecordBytes, 0u) << back;
        RowList built = read_program_file((dir / "out.lad").c_str());
        ASSERT_TRUE(built);
        // The texts are compared, not the bytes, because garbage after a terminator is not part of
        // the text and need not come back.
        ASSERT_EQ(text_of(built.get()), text) << "run " << run;
    }
}

TEST_F(ProgramText, EveryLineSplitsIntoItsElevenFieldsAndEachCellIntoThree) {
    std::mt19937 random(7);
    for (int run = 0; run < 200; ++run) {
        write_file(dir / "in.lad", random_file(random, run % 2 == 0));
        RowList program = read_program_file((dir / "in.lad").c_str());
        ASSERT_TRUE(program);
        for (const Row* row = program.get(); row != nullptr; row = row->next) {
            const std::string line = row_text(*row);
            std::size_t blanks = 0, colons = 0;
            for (const char c : line) {
                // Bytes from 0x80 up fail whether char is signed or not: as negative values they
                // miss the lower bound, as positive ones the upper.
                ASSERT_TRUE(c >= 0x20 && c < 0x7F) << line;
                blanks += c == ' ';
                colons += c == ':';
            }
            // Eleven fields need 10 blanks, and ten cells with two colons each need 20 colons. The
            // counts hold only because blanks and colons inside a name or parameter are written as
            // escapes.
            ASSERT_EQ(blanks, 10u) << line;
            ASSERT_EQ(colons, 20u) << line;
        }
    }
}

TEST(ProgramTextCell, ShowsTheSignedIdAndTheEscapedTexts) {
    Cell cell{};
    cell.id = -7;
    std::strcpy(cell.name, "X1");
    std::strcpy(cell.parameter, "A B:\\\x1B");
    // The blank becomes \x20, the colon \x3A, the backslash is doubled and byte 0x1B becomes \x1B.
    // The B after \x20 is itself a hex digit, so an escape must end after exactly two digits.
    EXPECT_EQ(cell_text(cell), "-7:X1:A\\x20B\\x3A\\\\\\x1B");
}

// Cells 1 to 9, four characters each with the leading blank. A test writes the row number and cell
// 0 in front of it.
const std::string kEmptyCells = " 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::";

struct BadText {
    std::string text;
    int line;
    // Only the start of the expected message, so a case may give a shortened reason.
    std::string reason;
};

TEST(ProgramTextReading, RefusesABadLineWithItsNumberAndReason) {
    const std::string good = "0 1:X0:" + kEmptyCells + "\n";
    const std::string row1 = "1 0::" + kEmptyCells;
    const BadText cases[] = {
        {"", 1, "no rows"},
        {good + "1 0::\n", 2, "2 fields where a row number and 10 cells were expected"},
        {good + row1 + " \n", 2, "12 fields where a row number and 10 cells were expected"},
        {good + "1  0::" + kEmptyCells + "\n", 2, "12 fields"},  // two blanks
        {"1 0::" + kEmptyCells + "\n", 1, "row number '1' where 0 was expected"},
        {"x 0::" + kEmptyCells + "\n", 1, "row number 'x' where 0 was expected"},
        {"0 0:" + kEmptyCells, 1, "cell 0: 2 parts where id:name:canshu was expected"},
        {"0 0:a:b:c" + kEmptyCells, 1, "cell 0: 4 parts"},
        {"0 65536::" + kEmptyCells, 1, "cell 0: id '65536' is not a 16-bit number"},
        {"0 -32769::" + kEmptyCells, 1, "cell 0: id '-32769' is not a 16-bit number"},
        {"0 +1::" + kEmptyCells, 1, "cell 0: id '+1' is not a 16-bit number"},
        {"0 ::" + kEmptyCells, 1, "cell 0: id '' is not a 16-bit number"},
        {"0 0::" + kEmptyCells.substr(0, 32) + " 1:X\\q:", 1, "cell 9: name: bad escape '\\\\q'"},
        {"0 0:ABCDEFGHIJ:" + kEmptyCells, 1, "cell 0: name is 10 bytes long, more than 9"},
        {"0 0::\\x41\\x42\\x43\\x44\\x45\\x46\\x47\\x48\\x49\\x4A" + kEmptyCells, 1,
         "cell 0: canshu is 10 bytes long, more than 9"},
        {"0 0:A\\x00:" + kEmptyCells, 1, "cell 0: name holds a zero byte"},
        {good + "1 0:\x1B:" + kEmptyCells, 2, "raw byte \\x1B"},
        {good + row1 + "\r\n", 2, "raw byte \\x0D"},
        {good + "\n", 2, "1 fields"},
        {"0 0::" + std::string(5000, 'A'), 1, "longer than 4096 bytes"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        ProgramTextReader reader;
        EXPECT_FALSE(read_text(c.text, reader));
        EXPECT_EQ(reader.error_line(), c.line);
        // rfind from position 0 can match only at the start, so this checks that the message
        // begins with the reason.
        EXPECT_EQ(reader.error().rfind(c.reason, 0), 0u) << reader.error();
    }
}

// Ids from -32768 to 65535 are accepted but stored as signed 16-bit values, so 65535 reads back as
// 65535 - 65536 = -1. The second line also checks that \x3A and a doubled backslash turn back into
// single characters.
TEST(ProgramTextReading, TakesEverySixteenBitIdAndALastLineWithoutNewline) {
    ProgramTextReader reader;
    RowList program =
        read_text("0 -32768::" + kEmptyCells + "\n1 65535:\\x3A:\\\\" + kEmptyCells, reader);
    ASSERT_TRUE(program) << reader.error();
    EXPECT_EQ(program->cells[0].id, -32768);
    ASSERT_NE(program->next, nullptr);
    EXPECT_EQ(program->next->cells[0].id, -1);
    EXPECT_STREQ(program->next->cells[0].name, ":");
    EXPECT_STREQ(program->next->cells[0].parameter, "\\");
    EXPECT_EQ(program->next->row_number, 1);
}

TEST(ProgramTextReading, RefusesTheRowAfterThe32768th) {
    ProgramTextReader reader;
    for (int k = 0; k < kMaxRows; ++k) {
        ASSERT_TRUE(reader.add_line(std::to_string(k) + " 0::" + kEmptyCells)) << reader.error();
    }
    // Row numbers start at 0, so 32768 is the right number for this row and the refusal comes from
    // the row limit alone. Error lines count from 1, hence kMaxRows + 1.
    EXPECT_FALSE(reader.add_line("32768 0::" + kEmptyCells));
    EXPECT_EQ(reader.error_line(), kMaxRows + 1);
    EXPECT_EQ(reader.error(), "more than 32768 rows");
    // One refused line costs the whole list, even though the 32768 rows before it were accepted.
    EXPECT_FALSE(reader.finish());
}

}  // namespace
