// The file name and find dialogs: what OK and Cancel store, the line input
// in the field, the controls' strict edges, and the screen after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/editor_checks.h"

namespace {

using scenario::EditorSession;
using scenario::Point;
using scenario::Script;
using namespace editor_checks;

class NameDialog : public InTempFolder {};

// The find dialog stores what it was left with in `find`; the search that
// follows does not change it.
struct Typing {
    const char* name;
    std::vector<std::string> lines;  // one line input per click into the field
    bool cancel;
    const char* stored;
};

void PrintTo(const Typing& t, std::ostream* os) {
    *os << t.name;
}

class FindDialogTyping : public InTempFolder, public ::testing::WithParamInterface<Typing> {};

TEST_P(FindDialogTyping, StoresTheTextItWasLeftWith) {
    const Typing& t = GetParam();
    EditorSession session;
    Script s;
    s.pick(kFindMenu, 2);
    for (const std::string& line : t.lines) s.click(kNameField).type(line);
    s.click(t.cancel ? kNameCancel : kNameOk).park();
    session.run(s);
    EXPECT_STREQ(session.editor_state.search_text, t.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FindDialogTyping,
    ::testing::Values(Typing{"OkBeforeTyping", {}, false, ""},
                      Typing{"OkAfterTyping", {"x12\r"}, false, "X12"},
                      Typing{"CancelAfterTyping", {"x12\r"}, true, ""},
                      Typing{"EscEmptiesTheText", {"ab\x1b"}, false, ""},
                      // The 19th character ends the input; the rest waits unread.
                      Typing{"NineteenCharactersEndTheInput",
                             {"abcdefghijklmopqrstuvw"},
                             false,
                             "ABCDEFGHIJKLMOPQRST"},
                      Typing{"ASecondClickStartsAgain", {"ab\r", "c\r"}, false, "C"}),
    [](const ::testing::TestParamInfo<Typing>& info) { return info.param.name; });

TEST_F(NameDialog, ClicksOnTheButtonOutlinesDoNothing) {
    EditorSession session;
    int still_open = 0;
    Script s;
    s.pick(kFileMenu, 3);  // save as
    for (const auto& [at, wiggle] : std::vector<std::pair<Point, Point>>{{{300, 220}, {-1, 0}},
                                                                         {{350, 220}, {1, 0}},
                                                                         {{362, 220}, {-1, 0}},
                                                                         {{412, 220}, {1, 0}},
                                                                         {{325, 210}, {0, -1}},
                                                                         {{387, 230}, {0, 1}}}) {
        s.click(at, wiggle).then([&] {
            still_open +=
                name_dialog_shows(shell::text::kFileNameInput, shell::text::kFileName) ? 1 : 0;
        });
    }
    s.click(kNameCancel).click_msgbox_ok().park();
    session.run(s);
    EXPECT_EQ(still_open, 6);
    EXPECT_STREQ(session.editor_state.filename, "");
}

TEST_F(NameDialog, LeavesTheScreenUnderItAsItWasAfterCancel) {
    EditorSession session;
    std::vector<std::uint8_t> before;
    bool covered = false;
    Script s;
    s.place(4, 2, 0, "x40");  // a cell under the window
    s.park().then([&] { before = test_support::surface_snapshot(); });
    s.pick(kFileMenu, 3)
        .then([&] { covered = test_support::surface_snapshot() != before; })
        .click(kNameCancel)
        .click_msgbox_ok()
        .park();
    session.run(s);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(test_support::surface_snapshot() == before);
}

}  // namespace
