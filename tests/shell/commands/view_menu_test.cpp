// The View menu's instruction table with the longest line an output cell makes.
#include <gtest/gtest.h>

#include "tests/support/editor_checks.h"

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

TEST(ViewMenu, TheInstructionTableShowsTheLongestOutputLineWhole) {
    EditorSession session;
    bool shown = false;
    Script s;
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 8, "t00000255 k12345678");
    s.pick(kViewMenu, 1)
        .then([&] {
            // 27 characters from x 20, running over the separator at x 165
            // and into line 26 of the next column.
            shown = area_shows({16, 122, 239, 129}, [] {
                setfillstyle(SOLID_FILL, WHITE);
                bar(16, 122, 239, 129);
                setcolor(BLACK);
                line(165, 122, 165, 129);
                outtextxy(20, 122, " 1  OUT T00000255 K12345678");
                outtextxy(170, 122, "26  NOP");
            });
        })
        .type("\r")
        .park();
    session.run(s);

    EXPECT_STREQ(session.grid[9][0].name, "T00000255");
    EXPECT_TRUE(shown);
    EXPECT_STREQ(session.editor_state.instructions[1], "OUT T00000255 K12345678");
}

}  // namespace
