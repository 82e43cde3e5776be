// The one reader of text inputs: line ends, the bounds on a line and on the
// whole file, a read error, standard input.
#include "model/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

using namespace model;

namespace {

// An empty message marks an input that must be read and split into lines; otherwise the input must
// be refused with exactly that message. Messages start with F, the name the first test gives its
// file.
struct Case {
    std::string content;
    std::vector<std::string> lines;  // when read
    std::string message;             // when refused
};

// Copies the string views into owned strings, so that they compare directly with Case::lines.
std::vector<std::string> lines_of(const InputResult& result) {
    const std::vector<std::string_view> lines = result.lines();
    return {lines.begin(), lines.end()};
}

// Tiny bounds, so that each edge takes a few bytes: a line of 8 passes and one of 9 is refused,
// and 41 line ends break the file bound although every line is empty.
constexpr InputLimits kLimits{.longest_line = 8, .largest_file = 40};

// The line end does not count towards the bound: "12345678\r\n" has 10 bytes but a line of 8. A
// carriage return is dropped before a newline or at the very end, and is content elsewhere, so
// "12345678\r9" is a line of 10.
const Case kCases[] = {
    {"", {}, ""},
    {"a\nb\n", {"a", "b"}, ""},
    {"a\nb", {"a", "b"}, ""},
    {"a\r\nb\r\n", {"a", "b"}, ""},
    {"a\n\n", {"a", ""}, ""},
    {"a\rb\n", {"a\rb"}, ""},
    {"a\r\nb\r", {"a", "b"}, ""},
    {"12345678\n", {"12345678"}, ""},
    {"12345678\r\n", {"12345678"}, ""},
    {"12345678", {"12345678"}, ""},
    {"ok\n123456789\n", {}, "F:2: longer than 8 bytes"},
    {"ok\n12345678\r9\n", {}, "F:2: longer than 8 bytes"},
    {"123456789", {}, "F:1: longer than 8 bytes"},
    {std::string(41, '\n'), {}, "F: larger than 40 bytes"},
};

TEST(InputFile, LinesAndBounds) {
    const test_support::TempFolder folder(test_support::TempFolder::Enter::yes);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        // The stream is a temporary, closed and flushed at the end of this statement, before the
        // file is read.
        std::ofstream("F", std::ios::binary) << c.content;
        const InputResult result = read_input_file("F", kLimits);
        if (c.message.empty()) {
            ASSERT_TRUE(result.ok()) << result.message();
            EXPECT_EQ(lines_of(result), c.lines);
        } else {
            EXPECT_FALSE(result.ok());
            EXPECT_EQ(result.message(), c.message);
            // A refusal must not hand over the part read before the bad line, such as "ok".
            EXPECT_EQ(result.content, "");
        }
    }
}

// Bounds hold on standard input too, where no size is known beforehand.
TEST(InputFile, StandardInputIsReadWithTheSameBounds) {
    // The test replaces descriptor 0 for the whole process; this duplicate lets it be put back at
    // the end.
    const int saved = ::dup(STDIN_FILENO);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        // At most 41 bytes, which a pipe holds without a reader, so no second thread is needed.
        // Closing the write end then lets the reader meet the end of input.
        ASSERT_EQ(::write(pipe_ends[1], c.content.data(), c.content.size()),
                  static_cast<ssize_t>(c.content.size()));
        ::close(pipe_ends[1]);
        ::dup2(pipe_ends[0], STDIN_FILENO);
        ::close(pipe_ends[0]);
        const InputResult result = read_input_file("-", kLimits);
        std::string expected = c.message;
        // Only the name differs: "F:2: longer than 8 bytes" becomes "-:2: longer than 8 bytes".
        if (!expected.empty()) expected.replace(0, 1, "-");
        EXPECT_EQ(result.ok() ? "" : result.message(), expected);
        if (result.ok()) {
            EXPECT_EQ(lines_of(result), c.lines);
        }
    }
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
}

// A file that cannot be read is an error with the system's reason, never an
// empty input: /proc/self/mem is an ordinary file whose first page is not
// mapped.
TEST(InputFile, AReadErrorIsAnError) {
    struct stat info {};
    if (::stat("/proc/self/mem", &info) != 0 || !S_ISREG(info.st_mode))
        GTEST_SKIP() << "/proc/self/mem is not an ordinary file here";
    const InputResult result = read_input_file("/proc/self/mem");
    EXPECT_EQ(result.message(), "/proc/self/mem: Input/output error");
}

TEST(InputFile, AnythingButAnOrdinaryFileIsRefusedUnread) {
    const test_support::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(read_input_file((folder / "fifo").string()).reason, "not a regular file");
    EXPECT_EQ(read_input_file(folder.path().string()).reason, "Is a directory");
    EXPECT_EQ(read_input_file((folder / "none").string()).reason, "No such file or directory");
}

}  // namespace
