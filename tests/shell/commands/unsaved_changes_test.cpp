// Unsaved changes: 退出, the close buttons, 新建 and 打开 ask before they let
// an edited program go, and do what they always did when nothing changed;
// the window title names the file and marks unsaved changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/front_end.h"
#include "shell/dialogs.h"
#include "shell/run_mode.h"
#include "shell/unsaved_changes.h"
#include "tests/support/editor_checks.h"
#include "tests/support/program_builder.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Ending;
using scenario::Script;
using namespace editor_checks;

constexpr scenario::Point kCloseButton{625, 14};

bool question_shown() {
    return message_box_shows("NOT SAVED", shell::text::kDiscardChanges);
}

// A command that lets the program go, and how to see that it did.
struct Leaving {
    const char* name;
    std::function<void(Script&)> ask;     // the gesture
    std::function<void(Script&)> finish;  // what the command asks for once the program may go
    std::function<bool(const EditorSession&)> program_gone;
};

bool ended(const EditorSession& session) {
    return session.ending == Ending::program_ended && session.exit_status == 0;
}
bool emptied(const EditorSession& session) {
    return session.ending == Ending::script_ended && session.row_cell(0, 0)->id == kEmptyCell;
}
bool other_opened(const EditorSession& session) {
    return session.ending == Ending::script_ended &&
           std::string(session.row_cell(0, 0)->name) == "Y5";
}
void nothing(Script&) {}
void PrintTo(const Leaving& leaving, std::ostream* os) {
    *os << leaving.name;
}

const Leaving kLeavings[] = {
    {"ExitMenu", [](Script& s) { s.pick(kFileMenu, 4); }, nothing, ended},
    {"CloseButton", [](Script& s) { s.click(kCloseButton); }, nothing, ended},
    // The request comes inside a wait; the editor takes it up with its next read.
    {"DesktopClose", [](Script& s) { s.then([] { platform::close_requested(); }).park(); }, nothing,
     ended},
    {"NewMenu", [](Script& s) { s.pick(kFileMenu, 0); }, [](Script& s) { s.park(); }, emptied},
    {"NewKey", [](Script& s) { s.ctrl('n'); }, nothing, emptied},
    {"OpenMenu", [](Script& s) { s.pick(kFileMenu, 1); },
     [](Script& s) { s.enter_name("other").park(); }, other_opened},
    {"OpenKey", [](Script& s) { s.ctrl('o'); }, [](Script& s) { s.type("other\r"); }, other_opened},
};

// How the user answers the question, and whether that lets the program go.
struct Answer {
    const char* name;
    std::function<void(Script&)> give;
    bool lets_go;
};
void PrintTo(const Answer& answer, std::ostream* os) {
    *os << answer.name;
}
const Answer kAnswers[] = {
    {"ClickOk", [](Script& s) { s.click(kNameOk); }, true},
    {"Enter", [](Script& s) { s.type("\r"); }, true},
    {"ClickCancel", [](Script& s) { s.click(kNameCancel); }, false},
    {"Escape", [](Script& s) { s.type("\x1b"); }, false},
};

class UnsavedChanges : public InTempFolder {
  protected:
    void SetUp() override {
        write_file("OTHER", file_image({{0, 0, kOutputCoil, "Y5"}}, 10));
        platform::set_close_handler(shell::close_requested);
    }
    void TearDown() override { platform::set_close_handler(nullptr); }
};

class AfterAnEdit : public UnsavedChanges,
                    public ::testing::WithParamInterface<std::tuple<Leaving, Answer>> {};

TEST_P(AfterAnEdit, TheCommandAsksAndOnlyOkLetsTheProgramGo) {
    const auto& [leaving, answer] = GetParam();
    EditorSession session;
    bool asked = false;
    Script s;
    s.place(0, 0, 0, "x0");
    leaving.ask(s);
    s.then([&] { asked = question_shown(); });
    answer.give(s);
    if (answer.lets_go) leaving.finish(s);
    s.park();
    session.run(s);

    EXPECT_TRUE(asked);
    if (answer.lets_go) {
        EXPECT_TRUE(leaving.program_gone(session));
    } else {
        EXPECT_EQ(session.ending, Ending::script_ended);
        EXPECT_STREQ(session.row_cell(0, 0)->name, "X0");
        EXPECT_STREQ(platform::picture_title(), "*ladder");
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, AfterAnEdit,
                         ::testing::Combine(::testing::ValuesIn(kLeavings),
                                            ::testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

class WithoutAnEdit : public UnsavedChanges, public ::testing::WithParamInterface<Leaving> {};

TEST_P(WithoutAnEdit, TheCommandActsAtOnce) {
    const Leaving& leaving = GetParam();
    EditorSession session;
    bool asked = false;
    Script s;
    leaving.ask(s);
    s.then([&] { asked = question_shown(); });
    leaving.finish(s);
    s.park();
    session.run(s);

    EXPECT_FALSE(asked);
    EXPECT_TRUE(leaving.program_gone(session));
}

INSTANTIATE_TEST_SUITE_P(Commands, WithoutAnEdit, ::testing::ValuesIn(kLeavings),
                         [](const auto& info) { return std::string(info.param.name); });

// The question asked from outside the editor's loops (the web page's Upload
// and Open): it arrives inside a wait, as the desktop's close does, is asked
// in the box 打开 shows, and its answer is handed back once.
std::vector<bool> outside_answers;
void note_outside_answer(bool discard) {
    outside_answers.push_back(discard);
}
void ask_from_outside(Script& s) {
    s.then([] { shell::ask_whether_to_discard_changes(note_outside_answer); }).park();
}

class OutsideQuestion : public UnsavedChanges {
  protected:
    void SetUp() override {
        UnsavedChanges::SetUp();
        outside_answers.clear();
    }
};

class OutsideQuestionAnswered : public OutsideQuestion,
                                public ::testing::WithParamInterface<Answer> {};

TEST_P(OutsideQuestionAnswered, AsksAsOpenDoesAndHandsTheAnswerBack) {
    const Answer& answer = GetParam();
    EditorSession session;
    bool asked = false;
    Script s;
    s.place(0, 0, 0, "x0");
    ask_from_outside(s);
    s.then([&] { asked = question_shown(); });
    answer.give(s);
    s.park();
    session.run(s);

    EXPECT_TRUE(asked);
    EXPECT_EQ(outside_answers, std::vector<bool>{answer.lets_go});
    // Whoever asked lets the program go; the question itself changes nothing.
    EXPECT_EQ(session.ending, Ending::script_ended);
    EXPECT_STREQ(session.row_cell(0, 0)->name, "X0");
    EXPECT_FALSE(question_shown());
}

INSTANTIATE_TEST_SUITE_P(Answers, OutsideQuestionAnswered, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutsideQuestion, WithoutAnEditAnswersAtOnce) {
    EditorSession session;
    bool asked = true;
    Script s;
    ask_from_outside(s);
    s.then([&] { asked = question_shown(); });
    session.run(s);

    EXPECT_FALSE(asked);
    EXPECT_EQ(outside_answers, std::vector<bool>{true});
}

// A box open when the question comes keeps it until the box has closed.
TEST_F(OutsideQuestion, WaitsUntilAnOpenBoxHasClosed) {
    EditorSession session;
    bool asked_over_box = true;
    bool asked_after = false;
    Script s;
    s.place(0, 0, 0, "x0").pick(kHelpMenu, 0);  // 关于
    ask_from_outside(s);
    s.then([&] { asked_over_box = question_shown() || !outside_answers.empty(); });
    s.type("\r");  // closes 关于
    s.then([&] { asked_after = question_shown(); });
    s.type("\x1b");
    session.run(s);

    EXPECT_FALSE(asked_over_box);
    EXPECT_TRUE(asked_after);
    EXPECT_EQ(outside_answers, std::vector<bool>{false});
}

// Run mode asks at once, over its picture, as it does for the desktop's close.
TEST_F(OutsideQuestion, RunModeAsksAtOnce) {
    EditorSession session;
    bool asked = false;
    Script s;
    s.place(0, 0, 0, "x0").place(1, 0, 8, "y0").type(std::string("\0\x3f", 2)).park();  // F5
    ask_from_outside(s);
    s.then([&] { asked = question_shown(); });
    s.type("\r");
    session.run(s);

    EXPECT_TRUE(asked);
    EXPECT_EQ(outside_answers, std::vector<bool>{true});
}

// While the box waits it takes every press: a click on the grid behind it
// turns no input over; once the box is answered, the same click does.
TEST_F(OutsideQuestion, RunModeTakesNoClickBehindTheBox) {
    EditorSession session;
    std::vector<bool> x0_after_clicks;
    std::vector<bool> box_waiting;
    const auto note = [&] {
        x0_after_clicks.push_back(shell::running_session()->state().bit({sim::Letter::X, 0}));
        box_waiting.push_back(shell::box_waiting());
    };
    Script s;
    s.place(0, 0, 0, "x0").place(1, 0, 8, "y0").type(std::string("\0\x3f", 2)).park();  // F5
    ask_from_outside(s);
    s.click_cell(0, 0).park().then(note);
    s.type("\x1b").park();  // keeps the program, in run mode
    s.click_cell(0, 0).park().then(note);
    session.run(s);

    EXPECT_EQ(x0_after_clicks, (std::vector<bool>{false, true}));
    EXPECT_EQ(box_waiting, (std::vector<bool>{true, false}));
    EXPECT_EQ(outside_answers, std::vector<bool>{false});
}

// A second request while the box is open gets that box's answer: one box, one answer each.
TEST_F(OutsideQuestion, ARequestWhileTheBoxIsOpenGetsItsAnswer) {
    EditorSession session;
    bool asked_again = true;
    Script s;
    s.place(0, 0, 0, "x0");
    ask_from_outside(s);
    ask_from_outside(s);
    s.type("\x1b");
    s.then([&] { asked_again = question_shown(); });
    session.run(s);

    EXPECT_FALSE(asked_again);
    EXPECT_EQ(outside_answers, std::vector<bool>{false});
}

// The title follows every change, and what a save or an undo makes equal to
// the file is no longer unsaved.
TEST_F(UnsavedChanges, SavedOrUndoneChangesLetTheProgramGoAtOnce) {
    EditorSession session;
    std::vector<std::string> titles;
    const auto title = [&] { titles.emplace_back(platform::picture_title()); };
    Script s;
    s.then(title);
    s.place(0, 0, 0, "x0").then(title);
    s.pick(kFileMenu, 3).enter_name("keep").click_msgbox_ok().park().then(title);
    s.place(1, 0, 2, "x1").then(title);
    s.pick(kToolsMenu, 1).park().then(title);  // 还原 takes the last edit back
    s.pick(kFileMenu, 4);
    session.run(s);

    EXPECT_TRUE(ended(session));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"ladder", "*ladder", "KEEP.lad \u2014 ladder",
                                        "*KEEP.lad \u2014 ladder", "KEEP.lad \u2014 ladder"}));
}

// The rows out of view count to the last one the file holds: a program that
// now ends before the saved one's last row differs from it, though every row
// it still has is as saved.
TEST(FollowedRows, AProgramEndingBeforeTheSavedOnesLastRowIsUnsaved) {
    shell::EditorState state{};
    state.head = make_program(12);
    set_cell(row_at(state.head.get(), 11)->cells[0], kContactNo, "X0");
    Grid grid{};
    rows_to_grid(state.head.get(), grid, 0);
    const shell::FollowedProgram followed(grid, &state);
    EXPECT_FALSE(shell::has_unsaved_changes());

    // Rows 10 and 11 cut off the list, the view one row down: row 10 is an
    // empty row past the end, and row 11's contact is gone.
    const RowList cut(row_at(state.head.get(), 9)->next);
    row_at(state.head.get(), 9)->next = nullptr;
    state.top_row = 1;
    rows_to_grid(state.head.get(), grid, state.top_row);
    EXPECT_TRUE(shell::has_unsaved_changes());
}

TEST(WindowTitle, NamesTheFileWithoutItsFolder) {
    EXPECT_EQ(shell::window_title("", false), "ladder");
    EXPECT_EQ(shell::window_title("", true), "*ladder");
    EXPECT_EQ(shell::window_title("examples/rung.lad", false), "rung.lad \u2014 ladder");
    EXPECT_EQ(shell::window_title("/tmp/LATCH.lad", true), "*LATCH.lad \u2014 ladder");
}

}  // namespace
