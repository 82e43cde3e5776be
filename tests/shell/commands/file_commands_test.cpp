// The File menu's commands on names that lead nowhere, on files the editor
// refuses, on a read-only file and on every row of a longer program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

// X0 in the first cell, saved as "KEEP.lad"; then the view moves down three rows.
Script& saved_program_scrolled(Script& s) {
    s.place(0, 0, 0, "x0");
    // Saving leaves no unsaved change, so a later Open asks for the name at once and not first
    // whether to discard the program.
    s.pick(kFileMenu, 3);  // save as
    // The typed name is put in capitals and gets ".lad" added. The click on OK closes the message
    // that the file was saved.
    s.enter_name("keep").click_msgbox_ok().park();
    // No row carries a link, so each click moves the view by one row and row 3 ends up first.
    for (int i = 0; i < 3; ++i) s.click(tool(kDown));
    return s;
}

// One way for Open to fail. The function is only stored here and runs inside the test, when the
// temporary folder is the current one.
struct RefusedFile {
    const char* name;
    std::function<void()> make;  // puts something called "BAD" into the folder, or nothing
    const shell::text::Text* message;
    std::string stderr_text;  // what the editor says on its standard error
    const char* reason;       // what the status bar says after the message
};

// A file that cannot be opened: the reader's line, then the reason.
std::string not_opened(const std::string& reason) {
    // Files that cannot be opened give two lines on standard error, while files with bad contents
    // give only the second kind.
    return "write to file error!!!\nladder: BAD: " + reason + "\n";
}

// Makes GoogleTest show the case's name when it prints the parameter.
void PrintTo(const RefusedFile& file, std::ostream* os) {
    *os << file.name;
}

// Each case gets the temporary folder from the first base and its RefusedFile from the second.
class OpenRefused : public InTempFolder, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(OpenRefused, KeepsTheProgramTheViewAndTheNameAndSaysWhy) {
    // "BAD" has to be in place before the script runs and opens it.
    GetParam().make();
    EditorSession session;
    bool box_shown = false;
    Script s;
    saved_program_scrolled(s);
    s.pick(kFileMenu, 1);
    s.enter_name("bad")
        .then([&] {
            // Both places are read while the message box is still open: the box shows the message
            // alone, the status bar adds a colon and the reason.
            box_shown = message_box_shows("ERROR", *GetParam().message) &&
                        status_bar_says(*GetParam().message,
                                        (std::string(": ") + GetParam().reason).c_str());
        })
        .click_msgbox_ok()
        .park();
    ::testing::internal::CaptureStderr();
    session.run(s);
    // The whole output must match, so the save made earlier in the script may not write anything
    // to standard error either.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().stderr_text);

    EXPECT_TRUE(box_shown);
    EXPECT_STREQ(session.editor_state.filename, "KEEP.lad");
    // A successful Open would have moved the view back to row 0.
    EXPECT_EQ(session.editor_state.top_row, 3);
    EXPECT_EQ(session.row_cell(0, 0)->id, kContactNo);
    EXPECT_STREQ(session.row_cell(0, 0)->name, "X0");
    EXPECT_EQ(session.grid[0][0].id, kEmptyCell);  // row 3 is in view
    // The file saved before the failed Open still has its ten rows with X0 in the first.
    EXPECT_EQ(file_bytes("KEEP.lad"), file_image({{0, 0, kContactNo, "X0"}}, 10));
}

// The first three cases fail while opening, the last three on what the file contains, and each
// group has its own message. A row takes 420 bytes, so 420 + 100 ends inside the second row. The
// last file has a whole number of rows, one more than kMaxRows, so only the row limit can refuse
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenRefused,
    ::testing::Values(
        RefusedFile{"Missing", [] {}, &shell::text::kOpenFileError,
                    not_opened("No such file or directory"), "No such file or directory"},
        RefusedFile{"Folder", [] { std::filesystem::create_directory("BAD"); },
                    &shell::text::kOpenFileError, not_opened("Is a directory"), "Is a directory"},
        // A pipe nobody writes to is refused at once, not waited on.
        RefusedFile{"Pipe", [] { ASSERT_EQ(mkfifo("BAD", 0600), 0); }, &shell::text::kOpenFileError,
                    not_opened("not a regular file"), "not a regular file"},
        RefusedFile{"Empty", [] { write_file("BAD", {}); }, &shell::text::kFileFormatError,
                    "ladder: BAD: empty file\n", "empty file"},
        RefusedFile{
            "CutInsideARow", [] { write_file("BAD", std::vector<std::uint8_t>(420 + 100, 0)); },
            &shell::text::kFileFormatError, "ladder: BAD: length is not a multiple of 420 bytes\n",
            "length is not a multiple of 420 bytes"},
        RefusedFile{"MoreRowsThanRowNumbers",
                    [] { write_file("BAD", std::vector<std::uint8_t>(420u * (kMaxRows + 1), 0)); },
                    &shell::text::kFileFormatError, "ladder: BAD: more than 32768 rows\n",
                    "more than 32768 rows"}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return info.param.name; });

class FileCommands : public InTempFolder {};

TEST_F(FileCommands, OpenReadsAReadOnlyFileOfAnyLength) {
    // Twelve rows is not a multiple of the ten rows in view, and the cells are listed out of row
    // order.
    write_file("RO", file_image({{11, 4, kContactNc, "M7"}, {0, 2, kOutputCoil, "Y3"}}, 12));
    // Without write permission, opening works only if the editor asks for read access alone.
    ASSERT_EQ(chmod("RO", 0444), 0);
    EditorSession session;
    bool box_shown = true;
    Script s;
    // Moves the view to row 10 first, so the check below proves that Open returns it to row 0.
    s.click(tool(kNextPage));
    s.pick(kFileMenu, 1);
    // A blue pixel at this place would belong to a message box. The flag starts as true, so the
    // test also fails if this step does not run.
    s.enter_name("ro").then([&] { box_shown = scenario::pixel(440, 160) == BLUE; }).park();
    session.run(s);

    EXPECT_FALSE(box_shown);
    // The name of an opened file is kept as typed, in capitals and without ".lad" added.
    EXPECT_STREQ(session.editor_state.filename, "RO");
    EXPECT_EQ(session.editor_state.top_row, 0);
    // The list keeps the file's twelve rows and is not filled up to a full page.
    EXPECT_EQ(row_count(session.editor_state.head.get()), 12);
    EXPECT_EQ(session.grid[2][0].id, kOutputCoil);
    EXPECT_STREQ(session.grid[2][0].name, "Y3");
    EXPECT_EQ(session.row_cell(11, 4)->id, kContactNc);
}

TEST_F(FileCommands, OpenCancelledSaysTheNameIsWrongAndKeepsTheProgram) {
    EditorSession session;
    bool box_shown = false;
    Script s;
    s.place(3, 1, 0, "x4");
    // Two dialogs follow each other: the question about the unsaved X4, answered with OK, and the
    // name dialog, which is cancelled.
    s.pick(kFileMenu, 1)
        .click(kNameOk)  // discard the unsaved X4: Open may go on
        .click(kNameCancel)
        .then([&] { box_shown = message_box_shows("ERROR", shell::text::kBadFileName); })
        .click_msgbox_ok()
        .park();
    session.run(s);

    EXPECT_TRUE(box_shown);
    EXPECT_STREQ(session.editor_state.filename, "");
    // Agreeing to discard does not clear the program by itself. X4 is still there because no file
    // was opened.
    EXPECT_EQ(session.row_cell(1, 3)->id, kContactNo);
}

TEST_F(FileCommands, SaveAsCancelledLeavesNoNameSoSaveAsksAgain) {
    EditorSession session;
    bool error_shown = false;
    bool asked_again = false;
    Script s;
    s.pick(kFileMenu, 3)
        .then([] {
            EXPECT_TRUE(name_dialog_shows(shell::text::kFileNameInput, shell::text::kFileName));
        })
        .click(kNameCancel)
        .then([&] { error_shown = message_box_shows("ERROR", shell::text::kBadFileName); })
        .click_msgbox_ok()
        .park();
    // Save has no name to write to, so it has to show the same name dialog as Save As.
    s.pick(kFileMenu, 2)
        .then([&] {
            asked_again = name_dialog_shows(shell::text::kFileNameInput, shell::text::kFileName);
        })
        .click(kNameCancel)
        .park();
    session.run(s);

    EXPECT_TRUE(error_shown);
    EXPECT_TRUE(asked_again);
    EXPECT_STREQ(session.editor_state.filename, "");
    // Neither of the two cancelled dialogs may have created a file, not even an empty one.
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

TEST_F(FileCommands, SaveAsOntoAFolderFailsAndSaysSo) {
    // The name typed below leads to this folder itself, as the message on standard error shows by
    // naming ADIR without an extension.
    std::filesystem::create_directory("ADIR");
    EditorSession session;
    bool box_shown = false;
    Script s;
    s.place(0, 0, 0, "x0");
    s.pick(kFileMenu, 3);
    s.enter_name("adir")
        .then([&] {
            // A failed save uses another box title than a failed open, and the status bar again
            // adds the reason.
            box_shown = message_box_shows("NOTING", shell::text::kSaveError) &&
                        status_bar_says(shell::text::kSaveError, ": Is a directory");
        })
        .click_msgbox_ok()
        .park();
    ::testing::internal::CaptureStderr();
    session.run(s);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ladder: ADIR: Is a directory\n");

    EXPECT_TRUE(box_shown);
    // The failed save must neither replace the folder nor lose the program in the editor.
    EXPECT_TRUE(std::filesystem::is_directory("ADIR"));
    EXPECT_EQ(session.row_cell(0, 0)->id, kContactNo);
}

TEST_F(FileCommands, SaveAsWritesEveryRowOfTheList) {
    EditorSession session;
    Script s;
    s.place(0, 0, 0, "x0");
    s.click(tool(kNextPage));
    // The view starts at row 10, so view row 9 is list row 10 + 9 = 19.
    s.place(6, 9, 2, "s12");  // list row 19: the list grows to 20 rows
    s.pick(kFileMenu, 3);
    s.enter_name("long")
        .then([] { EXPECT_TRUE(message_box_shows("SAVE OK", shell::text::kSavedToFile)); })
        .click_msgbox_ok()
        .park();
    session.run(s);

    EXPECT_STREQ(session.editor_state.filename, "LONG.lad");
    // The bytes of all 20 rows are compared, 20 * 420 = 8400, so the empty rows between the two
    // contacts must be written as well.
    EXPECT_EQ(file_bytes("LONG.lad"),
              file_image({{0, 0, kContactNo, "X0"}, {19, 6, kContactNc, "S12"}}, 20));
}

}  // namespace
