// The screens in English, each against its golden picture: the welcome
// panel, the editing screen, every pull-down, every dialog, every message
// box and status line, reached as a user reaches them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/mouse_cursor.h"
#include "platform/scripted.h"
#include "shell/dialogs.h"
#include "shell/language.h"
#include "shell/start_screens.h"
#include "shell/status_bar.h"
#include "tests/shell/drawing/surface_probe.h"
#include "tests/support/editor_checks.h"
#include "tests/support/golden.h"

using namespace shell;
using namespace editor_checks;

namespace {

// Draws the program's screens with English switched on and compares the surface with stored
// pictures, kept in a subfolder because golden_test.cpp uses the names welcome and editing too.
// Full screens and status lines are compared straight after the call that draws them. Menus,
// dialogs and message boxes are caught while still open: a script carries a callback that compares
// during the program's wait and leaves its result in a local flag, tested once control is back.
const std::string kGoldens = std::string(SHELL_DRAW_GOLDEN_DIR) + "/english";

class EnglishGolden : public probe::Screen {
  protected:
    void SetUp() override {
        probe::Screen::SetUp();
        set_language(Language::english);
    }
    // The language outlives the fixture object, so it is put back for tests that draw without
    // choosing one, as those in golden_test.cpp do.
    void TearDown() override { set_language(Language::chinese); }
};

TEST_F(EnglishGolden, WelcomeScreen) {
    draw_welcome_screen();
    EXPECT_TRUE(golden::surface_matches(kGoldens, "welcome"));
}

TEST_F(EnglishGolden, EditingScreen) {
    draw_editing_screen();
    EXPECT_TRUE(golden::surface_matches(kGoldens, "editing"));
}

// Each state the clicks lead to, looked at (cursor off) in the program's
// next wait.
TEST_F(EnglishGolden, PullDownsAndDialogs) {
    const struct {
        const char* name;
        // Only adds steps to the script; they are played later, by session.run.
        std::function<void(Script&)> reach;
    } states[] = {
        {"pull_down_file", [](Script& s) { s.click(menu_label(kFileMenu)); }},
        {"pull_down_edit", [](Script& s) { s.click(menu_label(kEditMenu)); }},
        {"pull_down_tools", [](Script& s) { s.click(menu_label(kToolsMenu)); }},
        {"pull_down_find", [](Script& s) { s.click(menu_label(kFindMenu)); }},
        {"pull_down_view", [](Script& s) { s.click(menu_label(kViewMenu)); }},
        {"pull_down_help", [](Script& s) { s.click(menu_label(kHelpMenu)); }},
        {"parameter_dialog", [](Script& s) { s.click_cell(0, 0).click_palette(0); }},
        {"box_dialog", [](Script& s) { s.click_cell(0, 0).click_palette(9); }},
        {"file_name_dialog", [](Script& s) { s.pick(kFileMenu, 3); }},
        {"find_dialog", [](Script& s) { s.pick(kFindMenu, 2); }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        // Declared before the session and so destroyed after it. Each state gets its own folder
        // and session, so no menu or dialog is left open from the state before.
        test_support::TempFolder folder{test_support::TempFolder::Enter::yes};
        scenario::EditorSession session;
        Script s;
        state.reach(s);
        // Stays false if the callback is never reached, so a script that stops early fails the
        // test.
        bool same = false;
        s.then([&] {
            console::hide_cursor();
            same = golden::surface_matches(kGoldens, state.name);
        });
        session.run(s);
        EXPECT_TRUE(same);
    }
}

// Every message box and status line of the catalogue, drawn over the
// editing screen.
TEST_F(EnglishGolden, MessageBoxesAndStatusLines) {
    const struct {
        const char* name;
        const char* caption;
        const text::Text& message;
    } boxes[] = {
        {"box_saved", "SAVE OK", text::kSavedToFile},
        {"box_save_error", "NOTING", text::kSaveError},
        {"box_bad_file_name", "ERROR", text::kBadFileName},
        {"box_open_file_error", "ERROR", text::kOpenFileError},
        {"box_file_format_error", "ERROR", text::kFileFormatError},
        {"box_operation_invalid", "ERROR", text::kOperationInvalid},
        {"box_invalid_operation", "ERROR", text::kInvalidOperation},
        {"box_instruction_error", "ERROR", text::kInstructionError},
        {"box_instructions_correct", "RIGHT", text::kInstructionsCorrect},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        draw_editing_screen();
        bool same = false;
        // The single step runs while the box waits for input. With nothing left to play, the
        // script ends in ScriptEnded, which is the expected way out of message_box here, so no
        // click has to close the box.
        platform::scripted::set_script({platform::scripted::call([&] {
            console::hide_cursor();
            same = golden::surface_matches(kGoldens, box.name);
        })});
        try {
            message_box(200, 150, box.caption, box.message);
        } catch (const platform::scripted::ScriptEnded&) {
        }
        EXPECT_TRUE(same);
    }
    // No script is needed here: show_status returns by itself and leaves its line on the surface.
    // The first element spells out the pair type, with a reference to the catalogue entry, and the
    // second takes its type from it.
    for (const auto& [name, message] : {std::pair<const char*, const text::Text&>{
                                            "status_enter_parameter", text::kEnterParameter},
                                        {"status_bad_element_name", text::kBadElementName}}) {
        SCOPED_TRACE(name);
        draw_editing_screen();
        show_status(message);
        EXPECT_TRUE(golden::surface_matches(kGoldens, name));
    }
}

}  // namespace
