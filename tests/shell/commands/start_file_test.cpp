// `ladder FILE`: the file opened at start as Open opens it, and kept as the
// file Save writes, whatever its path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

// Items count from 0 down the File menu: New is 0, Open is 1, Save is 2.
constexpr int kSaveItem = 2;

// Longer than the file dialog's 19 characters, with blanks and dots.
const std::string kPath = "my programs/line 2.motor.v1.lad";

class StartFile : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        // Writing a file does not create its parent folder, so this must exist before a test
        // writes or saves under it.
        std::filesystem::create_directory("my programs");
    }
};

TEST_F(StartFile, OpensTheFileAndSaveWritesItBack) {
    // Twelve rows, not the ten of a new program, so the row counts checked below can only come
    // from this file.
    write_file(kPath.c_str(), file_image({{0, 0, kContactNo, "X7"}}, 12));
    EditorSession session;
    session.start_file = kPath;
    Script s;
    // Runs as the first step, ahead of any click or key, so the contact can only come from
    // start_file.
    s.then([&] { EXPECT_EQ(session.grid[0][0].id, kContactNo) << "open before any event"; });
    // Takes column before row, the reverse of PlacedCell: (1, 0) here is {0, 1} in the expected
    // image, and the typed y3 is stored as Y3.
    s.place(1, 0, 0, "y3");
    s.choose(scenario::kFileMenu, kSaveItem);
    session.run(s.click_msgbox_ok().park());

    EXPECT_EQ(session.editor_state.filename, kPath);
    EXPECT_EQ(session.editor_state.counted_rows, 12)
        << "the paging bound counts the file opened at start";
    EXPECT_EQ(file_bytes(kPath.c_str()),
              file_image({{0, 0, kContactNo, "X7"}, {0, 1, kContactNo, "Y3"}}, 12));
}

TEST_F(StartFile, ANewFileStartsAnEmptyProgramThatSaveCreates) {
    // The folder exists but the file does not; the path alone must give Save its target, with no
    // name dialog.
    const std::string path = std::filesystem::absolute("my programs/new one.lad");
    EditorSession session;
    session.start_file = path;
    Script s;
    s.place(0, 0, 0, "x1");
    s.choose(scenario::kFileMenu, kSaveItem);
    session.run(s.click_msgbox_ok().park());

    EXPECT_EQ(file_bytes(path.c_str()), file_image({{0, 0, kContactNo, "X1"}}, 10));
}

TEST_F(StartFile, ARefusedFileShowsTheOpenFailureOverAnEmptyProgram) {
    write_file(kPath.c_str(), std::vector<std::uint8_t>(421, 1));
    EditorSession session;
    session.start_file = kPath;
    // Starts false, so the test also fails if the step that looks for the box never runs.
    bool box_shown = false;
    session.run(
        Script()
            .then([&] { box_shown = message_box_shows("ERROR", shell::text::kFileFormatError); })
            .click_msgbox_ok()
            .park());

    EXPECT_TRUE(box_shown);
    // With an empty name, Save asks for one instead of writing to kPath.
    EXPECT_STREQ(session.editor_state.filename, "") << "Save must not overwrite the refused file";
    EXPECT_EQ(session.grid[0][0].id, kEmptyCell);
    EXPECT_EQ(file_bytes(kPath.c_str()).size(), 421u);
}

TEST_F(StartFile, APathLongerThanTheSystemTakesIsRefused) {
    EditorSession session;
    // As a C string this needs kPathBytes + 1 bytes, counting the terminating null.
    session.start_file = std::string(kPathBytes, 'a');
    bool box_shown = false;
    session.run(
        Script()
            .then([&] { box_shown = message_box_shows("ERROR", shell::text::kOpenFileError); })
            .click_msgbox_ok()
            .park());
    EXPECT_TRUE(box_shown);
    EXPECT_STREQ(session.editor_state.filename, "");
}

}  // namespace
