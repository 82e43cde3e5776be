// The one writer of outputs: a failure of any kind, a throw from the
// content's writer included, leaves the old file as it was and no temporary;
// an output that is an input, by any of its names, is refused unwritten.
#include "model/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/command_line.h"
#include "tests/support/temp_folder.h"

using namespace model;

namespace {

namespace fs = std::filesystem;

// Bare names in a set, so the comparison does not depend on the order in which the folder is
// walked.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A type of its own, so that EXPECT_THROW proves the very exception of the content's writer came
// through, not some other one.
struct Thrown {};

TEST(OutputFile, AFailedContentLeavesTheOldFileAndNoTemporary) {
    // An empty reason marks the case that throws; the other one returns false with errno set, and
    // the system's text for that errno is expected in the message.
    const struct {
        const char* name;
        StreamContent content;
        std::string reason;
    } cases[] = {
        {"refused half way",
         [](std::FILE* out) {
             std::fputs("half", out);
             errno = ENOSPC;
             return false;
         },
         "No space left on device"},
        {"thrown out of half way",
         [](std::FILE* out) -> bool {
             std::fputs("half", out);
             throw Thrown{};
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that nothing left by one can show up in the listing of
        // the next.
        const test_support::TempFolder folder;
        const fs::path out = folder / "out";
        std::ofstream(out) << "old";
        if (c.reason.empty()) {
            // The exception passes through to the caller, so there is no result to look at; only
            // the state of the folder can be checked.
            EXPECT_THROW(write_output_file(out, c.content), Thrown);
        } else {
            const OutputResult result = write_output_file(out, c.content);
            EXPECT_EQ(result.message(), out.string() + ": " + c.reason);
        }
        EXPECT_EQ(command_line::read_file(out), "old");
        // Comparing the whole listing finds a left-over temporary whatever its name is.
        EXPECT_EQ(listing(folder.path()), std::set<std::string>{"out"});
    }
}

TEST(OutputFile, ANewFileGetsTheUsualModeAnOldOneKeepsItsOwn) {
    const test_support::TempFolder folder;
    // The mask belongs to the whole process. It is fixed at 022 so that the mode of the new file
    // can be foretold: 0666 without 022 is 0644.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(write_output_file(folder / "new", "new").ok());
    std::ofstream(folder / "old") << "old";
    fs::permissions(folder / "old", fs::perms(0640));
    EXPECT_TRUE(write_output_file(folder / "old", "again").ok());
    ::umask(mask);
    EXPECT_EQ(fs::status(folder / "new").permissions(), fs::perms(0644));
    // Under this mask a newly created file would be 0644, so 0640 shows that the mode was taken
    // over from the old file.
    EXPECT_EQ(fs::status(folder / "old").permissions(), fs::perms(0640));
    EXPECT_EQ(command_line::read_file(folder / "old"), "again");
}

// By its own path, another spelling of it, a hard link, a symbolic link.
TEST(OutputFile, AnInputByAnyOfItsNamesIsNotOverwritten) {
    const test_support::TempFolder folder;
    const fs::path input = folder / "in.lad";
    std::ofstream(input) << "program";
    fs::create_directory(folder / "sub");
    fs::create_hard_link(input, folder / "hard");
    fs::create_symlink(input, folder / "soft");
    // Only one spelling is given as the input; the other names must be recognised as the same
    // file, not as the same text.
    const std::vector<std::string> inputs = {input};
    for (const fs::path& name :
         {input, folder / "sub/../in.lad", folder / "hard", folder / "soft"}) {
        SCOPED_TRACE(name.string());
        const OutputResult result = write_output_file(name, "dump", inputs);
        EXPECT_EQ(result.error, OutputError::same_as_input);
        // The reason names the input as it was given in the list, not the output name that led to
        // it.
        EXPECT_EQ(result.reason(),
                  "the same file as the input " + input.string() + ", not overwritten");
        EXPECT_EQ(command_line::read_file(input), "program");
    }
    // An input named through a link is found as well.
    const std::vector<std::string> linked = {(folder / "soft").string()};
    EXPECT_EQ(write_output_file(input, "dump", linked).error, OutputError::same_as_input);
    // Passing a list of inputs must not block an output that is a different file in the same
    // folder.
    EXPECT_TRUE(write_output_file(folder / "other", "dump", inputs).ok());
}

}  // namespace
