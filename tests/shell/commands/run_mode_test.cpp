// Run mode driven as a user drives it: F5 and the 视图 menu, clicks on X
// contacts and forces, F6 and F7, the toolbar's paging and the paging keys,
// refused editing and its note, and back to the edit screen.
#include "shell/run_mode.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/chinese_text.h"
#include "platform/scripted.h"
#include "shell/cell_drawing.h"
#include "shell/texts.h"
#include "tests/sim/grid_text.h"
#include "tests/support/editor_checks.h"

using namespace model;
using namespace shell;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;
namespace sc = platform::scripted;

const std::string kF5("\0\x3f", 2), kF6("\0\x40", 2), kF7("\0\x41", 2);
const std::string kPageUp("\0\x49", 2), kPageDown("\0\x51", 2), kUpKey("\0\x48", 2),
    kDownKey("\0\x50", 2);
const char* const kRefusal = "editing is refused while running: F5 leaves run mode";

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
    s.then([&] { before = test_support::surface_snapshot(); });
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
    s.then([&] {
        EXPECT_EQ(test_support::surface_snapshot(), before) << "the edit screen as it was";
    });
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
    s.park().then([&] { before = test_support::surface_snapshot(); });
    s.type(kF5).park();
    s.then([&] {
        shown = scenario::pixel(300, 155) == BLUE;  // the caption strip
        EXPECT_TRUE(status_bar_shows_black("row 0 column 9: a coil cannot drive an input 'X1'"));
    });
    s.click_msgbox_ok().park();
    s.then([&] { EXPECT_EQ(test_support::surface_snapshot(), before); });
    session.run(s);
    EXPECT_TRUE(shown);
}

// A click on the coil steps Y0's force: forced on, forced off, released;
// each state drawn at once in the force colour with its value, and held
// against the rung that drives the coil.
TEST_F(RunMode, AForceCycledThroughItsFourStatesOverridesTheCoil) {
    const std::vector<std::string> rows = {"1:X0 - - - - - - - - 9:Y0",
                                           "1:Y0 - - - - - - - - 9:Y1"};
    EditorSession session = session_with(rows);
    const Cell coil = program_from(rows)->cells[9];
    const auto coil_shows = [&](const RunLook& look) {
        return area_shows({20 + 540, 100, 20 + 600, 135},
                          [&] { draw_running_cell(9, 0, coil, look); });
    };
    Script s;
    s.type(kF5);
    wait_ms(s, 10);
    s.then([&] {
        EXPECT_EQ(coil_ink(0), BLACK) << "off: X0 open";
        EXPECT_TRUE(coil_shows({false, false, ""}));
    });
    s.click_cell(9, 0).park();  // forced on
    s.then([&] {
        EXPECT_EQ(coil_ink(0), kForcedInk);
        EXPECT_TRUE(coil_shows({false, true, "F1"}));
        EXPECT_TRUE(running_session()->state().bit({sim::Letter::Y, 0}));
    });
    wait_ms(s, 10);
    s.then([&] {
        EXPECT_TRUE(running_session()->state().bit({sim::Letter::Y, 0})) << "X0 open, Y0 held on";
        EXPECT_EQ(contact_ink(1), kForcedInk) << "Y0's contact drawn forced";
        EXPECT_EQ(coil_ink(1), kRunInk) << "Y1 through Y0's contact";
    });
    s.click_cell(9, 0).click_cell(0, 0).park();  // forced off, X0 on
    wait_ms(s, 10);
    s.then([&] {
        EXPECT_TRUE(coil_shows({true, true, "F0"})) << "powered, forced off";
        EXPECT_FALSE(running_session()->state().bit({sim::Letter::Y, 0}));
        EXPECT_EQ(coil_ink(1), BLACK);
    });
    s.click_cell(9, 0).park();  // released
    wait_ms(s, 10);
    s.then([&] {
        EXPECT_TRUE(coil_shows({true, false, ""}));
        EXPECT_TRUE(running_session()->state().bit({sim::Letter::Y, 0}));
        EXPECT_FALSE(running_session()->state().is_forced({sim::Letter::Y, 0}));
        EXPECT_EQ(coil_ink(1), kRunInk);
    });
    s.click_cell(9, 0).park();  // forced on again, then run mode ends
    s.type(kF5).park().type(kF5).park();
    s.then([&] {
        EXPECT_FALSE(running_session()->state().is_forced({sim::Letter::Y, 0}))
            << "every force released when run mode ended";
        EXPECT_NE(coil_ink(0), kForcedInk);
    });
    session.run(s);
}

// 视图's third item: 运行 in edit mode enters run mode, and in run mode the
// same place reads 停止 and leaves it, one click each.
TEST_F(RunMode, TheViewMenuItemEntersAndLeavesRunMode) {
    EditorSession session = session_with(kLatch);
    const auto item_reads = [](const text::Text& label) {
        return area_shows({181, 86, 239, 102}, [&] {
            setfillstyle(SOLID_FILL, WHITE);
            bar(181, 86, 239, 102);
            console::draw_chinese_text(180, 89, label.gb2312, 1, BLACK);
        });
    };
    std::vector<std::uint8_t> before;
    Script s;
    s.park().then([&] { before = test_support::surface_snapshot(); });
    s.click(menu_label(kViewMenu)).then([&] { EXPECT_TRUE(item_reads(text::kRun)); });
    s.click(menu_item(kViewMenu, 2)).then([&] {
        ASSERT_NE(running_session(), nullptr) << "run mode at once";
        EXPECT_TRUE(status_bar_shows_black("RUN   scan 0  t=0ms   F5 edit  F6 pause"));
    });
    s.park().click(menu_label(kViewMenu)).then([&] { EXPECT_TRUE(item_reads(text::kStop)); });
    s.click(menu_item(kViewMenu, 2)).then([&] {
        EXPECT_EQ(running_session(), nullptr) << "edit mode at once";
    });
    s.park().then([&] { EXPECT_EQ(test_support::surface_snapshot(), before); });
    session.run(s);
}

TEST_F(RunMode, PagingAndArrowKeysMoveTheView) {
    std::vector<std::string> rows(25, "");
    rows[0] = "1:X0 - - - - - - - - 9:Y0";
    EditorSession session = session_with(rows);
    Script s;
    s.type(kF5).park();
    const auto top_row_is = [&](int row) {
        s.then([&session, row] {
            EXPECT_EQ(session.editor_state.top_row, row);
            ASSERT_NE(running_session(), nullptr);
        });
    };
    s.type(kPageDown).park();
    top_row_is(10);
    s.type(kDownKey).park();
    top_row_is(11);
    s.type(kUpKey).type(kUpKey).park();
    top_row_is(9);
    s.type(kDownKey).type(kPageUp).park();
    top_row_is(0);
    s.then(
        [&] { EXPECT_TRUE(status_bar_shows_black("RUN   scan 1  t=10ms   F5 edit  F6 pause")); });
    s.type(kF5).park();
    session.run(s);
}

// A refusal stays on the status bar over the status refresh for two seconds,
// or until the next key or click; an editing key is refused as a click is.
TEST_F(RunMode, ARefusalStaysReadable) {
    EditorSession session = session_with(kLatch);
    Script s;
    s.type(kF5).park().click_palette(0).park();
    wait_ms(s, 500);
    wait_ms(s, 500);
    s.then([&] { EXPECT_TRUE(status_bar_shows_black(kRefusal)) << "after one second"; });
    wait_ms(s, 1000);
    s.then([&] { EXPECT_FALSE(status_bar_shows_black(kRefusal)) << "after two seconds"; });
    s.type("a").park();
    wait_ms(s, 1000);
    s.then([&] { EXPECT_TRUE(status_bar_shows_black(kRefusal)) << "an editing key"; });
    s.type(kF6).park();
    s.then([&] {
        EXPECT_TRUE(status_bar_shows_black("PAUSE scan 301  t=3010ms   F5 edit  F6 step  F7 run"))
            << "the next key ends the note";
    });
    s.type(kF5).park();
    session.run(s);
    EXPECT_EQ(session.row_cell(0, 0)->id, kContactNo) << "the key placed nothing";
}

}  // namespace

namespace {

struct ValueCase {
    const char* coil;    // the coil of row 0, driven by X0 (timers) or X0's rises (counters)
    const char* script;  // as ladder-cli sim reads it
    std::int64_t at_ms;
    int scan_ms;
    const char* shown;
};

// What a coil's parameter line shows in run mode, at most six characters.
TEST(RunValues, TimesAndCountsFitTheParameterLine) {
    const ValueCase kCases[] = {
        {"9:T0:K10", "0 X0=1\n", 1200, 10, "1.2s"},
        {"9:T0:K10", "0 X0=1\n", 1290, 10, "1.2s"},
        {"9:T0:K10", "0 X0=1\n", 999'900, 100, "999.9s"},
        {"9:T0:K10", "0 X0=1\n", 1'000'000, 1000, "1000s"},
        {"9:T0:K10", "0 X0=1\n", 99'999'000, 1000, "99999s"},
        {"9:T0:K10", "0 X0=1\n", 100'000'000, 10000, "27h"},
        {"9:T0:K10", "", 500, 10, "0.0s"},
        {"9:C0:K3", "0 X0=1\n10 X0=0\n20 X0=1\n", 20, 10, "2/3"},
        {"9:C0:K999", "0 X0=1\n", 0, 10, "1/999"},
        {"9:C0:K32767", "0 X0=1\n", 0, 10, "1"},
        {"9:Y0", "0 X0=1\n", 0, 10, ""},
    };
    for (const ValueCase& c : kCases) {
        SCOPED_TRACE(std::string(c.coil) + " at " + std::to_string(c.at_ms));
        const RowList program = program_from({std::string("1:X0 - - - - - - - - ") + c.coil});
        auto session = RunSession::start(program.get(), c.scan_ms);
        ASSERT_TRUE(std::holds_alternative<RunSession>(session));
        std::istringstream text(c.script);
        const auto steps = std::get<std::vector<sim::Step>>(sim::parse_script(text));
        RunSession& running = std::get<RunSession>(session);
        running.follow(steps, c.at_ms);
        EXPECT_EQ(running.output_value(0), c.shown);
        EXPECT_EQ(running.output_value(1), "") << "a row without a timer or counter";
    }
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
