// Run mode driven as a user drives it: F5, clicks on X contacts, F6 and F7,
// the toolbar's paging, refused editing, and back to the edit screen.
#include "shell/run_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted.h"
#include "shell/cell_drawing.h"
#include "tests/sim/grid_text.h"
#include "tests/support/editor_commands.h"

using namespace model;
using namespace shell;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace shell2;
namespace sc = platform::scripted;

const std::string kF5("\0\x3f", 2), kF6("\0\x40", 2), kF7("\0\x41", 2);

// A pixel of the left stub of the coil in column 9 of grid row `row`.
std::uint8_t coil_ink(int row) {
    return scenario::pixel(20 + 60 * 9 + 2, 100 + 35 * row + 17);
}
// A pixel of the left bar of the contact in column 0 of grid row `row`.
std::uint8_t contact_ink(int row) {
    return scenario::pixel(20 + 30 - 3, 100 + 35 * row + 12);
}

// The status bar with nothing but `latin` in black, as run mode writes it.
bool status_bar_shows_black(const char* latin) {
    return area_shows({9, 457, 630, 469}, [&] {
        clear_status();
        setcolor(BLACK);
        outtextxy(17, 461, latin);
    });
}

class RunMode : public InTempFolder {
  protected:
    // Start/stop latch: X0 starts, X1 stops, Y0 holds itself.
    EditorSession session_with(const std::vector<std::string>& rows) {
        EditorSession session;
        session.start_file = "run.lad";
        EXPECT_EQ(save_program_file(program_from(rows).get(), "run.lad"), 1);
        return session;
    }
    static Script& wait_ms(Script& s, int ms) {
        // The clock moves, then an event lets the loop see it.
        return s.then([ms] { sc::advance_clock(ms); }).park();
    }
};

const std::vector<std::string> kLatch = {"1:X0 3:X1 - - - - - - - 9:Y0", "2:Y0"};

TEST_F(RunMode, InputsClickedScansStepsAndBackToTheSameScreen) {
    EditorSession session = session_with(kLatch);
    std::vector<std::uint8_t> before, running, stepped;
    Script s;
    s.click_cell(3, 4).park();
    s.then([&] { before = scenario::screen(); });
    s.type(kF5).park();
    s.then([&] {
        EXPECT_EQ(coil_ink(0), BLACK);
        EXPECT_EQ(contact_ink(0), BLACK);  // X0 open
        EXPECT_EQ(scenario::pixel(20 + 60 + 30 - 3, 112),
                  kRunInk);  // X1 closed: a normally-closed contact
    });
    s.click_cell(0, 0);  // X0 on
    wait_ms(s, 10);
    s.then([&] {
        EXPECT_EQ(contact_ink(0), kRunInk);
        EXPECT_EQ(coil_ink(0), kRunInk) << "Y0 energized";
        EXPECT_EQ(contact_ink(1), BLACK) << "Y0's own contact still open in that scan";
    });
    wait_ms(s, 10);
    s.then([&] { EXPECT_EQ(contact_ink(1), kRunInk) << "Y0 holds itself"; });
    s.click_cell(0, 0);  // X0 off again: the latch holds
    s.type(kF6).park();  // pause
    s.then([&] { running = scenario::region(9, 457, 630, 469); });
    wait_ms(s, 500);
    s.then([&] {
        EXPECT_EQ(scenario::region(9, 457, 630, 469), running) << "no scan while paused";
        EXPECT_EQ(contact_ink(0), kRunInk) << "not yet scanned with X0 off";
    });
    s.type(kF6).park();  // one scan
    s.then([&] {
        stepped = scenario::region(9, 457, 630, 469);
        EXPECT_NE(stepped, running) << "the scan count moved";
        EXPECT_EQ(contact_ink(0), BLACK);
        EXPECT_EQ(coil_ink(0), kRunInk);
    });
    s.type(kF5).park();
    s.then([&] { EXPECT_EQ(scenario::screen(), before) << "the edit screen as it was"; });
    session.run(s);
    EXPECT_EQ(session.row_cell(0, 0)->id, kContactNo);
    EXPECT_EQ(session.editor_state.cur_x, 3);
    EXPECT_EQ(session.editor_state.cur_y, 4);
}

TEST_F(RunMode, F7RunsOnAfterAPause) {
    EditorSession session = session_with(kLatch);
    Script s;
    s.type(kF5).park().type(kF6).park();
    s.click_cell(0, 0);
    wait_ms(s, 50);
    s.then([&] { EXPECT_EQ(coil_ink(0), BLACK) << "paused"; });
    s.type(kF7).park();
    wait_ms(s, 10);
    s.then([&] { EXPECT_EQ(coil_ink(0), kRunInk); });
    session.run(s);
}

TEST_F(RunMode, EditingIsRefusedWhileRunning) {
    EditorSession session = session_with(kLatch);
    std::vector<std::uint8_t> grid;
    Script s;
    s.type(kF5).park();
    s.then([&] { grid = scenario::region(10, 100, 629, 450); });
    s.click_cell(5, 5).click_palette(0).click(tool(kDelete)).click(menu_label(kFileMenu)).park();
    s.then([&] {
        EXPECT_EQ(scenario::region(10, 100, 629, 450), grid)
            << "no cell picked, no dialog, no pull-down";
        EXPECT_TRUE(status_bar_shows_black("editing is refused while running: F5 leaves run mode"));
    });
    s.type(kF5).park();
    session.run(s);
    EXPECT_EQ(session.editor_state.cell_picked, 0);
    EXPECT_EQ(session.row_cell(0, 0)->id, kContactNo);
    EXPECT_EQ(session.row_cell(1, 0)->id, kContactNoParallel);
}

TEST_F(RunMode, PagingMovesTheViewAndLeavingRedrawsTheEditGrid) {
    std::vector<std::string> rows(20, "");
    rows[0] = "1:X0 - - - - - - - - 9:Y0";
    rows[10] = "1:Y0 - - - - - - - - 9:Y1";
    EditorSession session = session_with(rows);
    Script s;
    s.type(kF5).park().click_cell(0, 0);
    wait_ms(s, 10);
    s.click(tool(kNextPage)).park();
    s.then([&] {
        EXPECT_EQ(session.editor_state.top_row, 10);
        EXPECT_EQ(coil_ink(0), kRunInk) << "Y1 of row 10, energized";
    });
    s.type(kF5).park();
    s.then([&] { EXPECT_EQ(coil_ink(0), BLACK) << "the edit look"; });
    session.run(s);
    EXPECT_EQ(session.editor_state.top_row, 10);
}

TEST_F(RunMode, AProgramThatCannotRunIsRefusedInAMessageBox) {
    EditorSession session = session_with({"1:X0 - - - - - - - - 9:X1"});
    bool shown = false;
    std::vector<std::uint8_t> before;
    Script s;
    s.park().then([&] { before = scenario::screen(); });
    s.type(kF5).park();
    s.then([&] {
        shown = scenario::pixel(300, 155) == BLUE;  // the caption strip
        EXPECT_TRUE(status_bar_shows_black("row 0 column 9: a coil cannot drive an input 'X1'"));
    });
    s.click_msgbox_ok().park();
    s.then([&] { EXPECT_EQ(scenario::screen(), before); });
    session.run(s);
    EXPECT_TRUE(shown);
}

}  // namespace

namespace {

// The checker's refusal: its rule number in the box, where and why in the
// status bar.
TEST_F(RunMode, TheCheckersRefusalSaysWhereAndWhy) {
    EditorSession session = session_with({"1:X0 - - - - 9:Y0"});
    Script s;
    s.park();
    s.type(kF5).park();
    s.then([&] {
        EXPECT_TRUE(status_bar_shows_black(
            "row 0 column 5: a coil or an instruction box stands outside column 9"));
    });
    s.click_msgbox_ok().park();
    session.run(s);
}

}  // namespace
