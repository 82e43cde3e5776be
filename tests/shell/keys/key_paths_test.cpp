// Keys outside the shortcut table, dialogs opened by keys and by the mouse,
// message boxes by keys, and a whole rung drawn by keys alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "shell/cell_drawing.h"
#include "tests/support/editor_checks.h"

using namespace model;
using namespace shell;

namespace {

using platform::pc_keys::Key;
using scenario::EditorSession;
using scenario::Point;
using scenario::Script;
using namespace editor_checks;
using scenario::Menu;
using scenario::Tool;

// The parameter dialog's white field and the status bar.
constexpr Area kParameterField{270, 178, 430, 194};

// A single pixel of another colour makes this false, so it serves both for text that was dropped
// and for a line that was wiped after a refusal.
bool field_is_empty(Area field) {
    return scenario::all_pixels(field.left, field.top, field.right, field.bottom, WHITE);
}

// The callback draws the expected bar. It clears first because show_status writes over whatever is
// already there.
bool status_bar_says(const shell::text::Text& message) {
    return area_shows({9, 457, 630, 469}, [&] {
        clear_status();
        show_status(message);
    });
}

// The cell drawn in its selected look, as a click on it leaves it.
bool shows_selected(const EditorSession& session, int column, int row) {
    // Cells are 60 by 35 pixels from (20, 100). Cell (3, 3) has its corner at (200, 205), and the
    // area compared is (201, 206)-(259, 239), which leaves out the grid lines around it.
    const int left = 20 + 60 * column, top = 100 + 35 * row;
    return area_shows({left + 1, top + 1, left + 59, top + 34},
                      [&] { draw_selected_cell(column, row, session.grid[column][row]); });
}

// The name becomes the last part of the test's name, so it must be unique in the list and made of
// characters that GoogleTest accepts there.
struct RestingPlace {
    const char* name;
    Point at;
};

void PrintTo(const RestingPlace& place, std::ostream* os) {
    *os << place.name;
}

class EveryLoop : public ::testing::TestWithParam<RestingPlace> {};

// Wherever the pointer rests, the loop there runs the shortcuts and drops
// every other key, so nothing of it waits for the next field.
TEST_P(EveryLoop, RunsShortcutsAndDropsOtherKeys) {
    EditorSession session;
    bool moved = false;
    Script s;
    // Of these keys the right arrow alone has an effect: it moves the cursor from column 2 to 3.
    // Had the others been kept, they would turn up in the name typed later.
    s.click_cell(2, 3).move_to(GetParam().at).type("q9z%\t").press(Key::right);
    s.then([&] { moved = session.editor_state.cur_x == 3 && shows_selected(session, 3, 3); });
    // The next field, opened and clicked with the mouse, starts empty.
    s.click_palette(0).click_field().type("x1\r").click_ok();
    session.run(s);

    EXPECT_TRUE(moved);
    EXPECT_EQ(session.grid[3][3].id, kContactNo);
    EXPECT_STREQ(session.grid[3][3].name, "X1");
}

// One point for each region with its own handling of the pointer, plus one between regions: (600,
// 25) lies just below the title bar, which ends at y = 22.
INSTANTIATE_TEST_SUITE_P(
    KeyPaths, EveryLoop,
    ::testing::Values(RestingPlace{"TitleBar", {300, 15}}, RestingPlace{"MenuBar", {400, 35}},
                      RestingPlace{"Palette", {560, 55}}, RestingPlace{"Toolbar", {300, 78}},
                      RestingPlace{"WorkArea", {350, 300}}, RestingPlace{"BetweenAreas", {600, 25}},
                      RestingPlace{"StatusBar", {300, 465}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyPaths, KeysWhileAPullDownIsOpenAreDropped) {
    EditorSession session;
    Script s;
    // With the menu closed, the arrow would move the cursor to column 3 and "a" would open the
    // contact dialog. The name must therefore still land in cell (2, 3).
    s.click_cell(2, 3).click(menu_label(kEditMenu)).press(Key::right).type("a");
    s.park().click_palette(0).click_field().type("x1\r").click_ok();
    session.run(s);

    EXPECT_EQ(session.editor_state.cur_x, 2) << "the arrow did not move the cursor";
    EXPECT_STREQ(session.grid[2][3].name, "X1");
}

TEST(KeyPaths, ARefusedNameByKeysSaysSoAndStartsANewLine) {
    EditorSession session;
    bool refused_shown = false;
    bool new_line = false;
    bool still_open = false;
    Script s;
    s.click_cell(0, 0).move_to({350, 300}).type("a").type("z9\r");
    // These checks run in the middle of the script, while the dialog is open. Their results are
    // kept in flags because the screen has changed again by the time run() returns.
    s.then([&] {
        refused_shown = status_bar_says(shell::text::kBadElementName);
        new_line = field_is_empty(kParameterField);
        // Blue at (201, 151) is the sign used throughout these tests that a dialog or message box
        // is open.
        still_open = scenario::pixel(201, 151) == BLUE;
    });
    s.type("x2\r");
    session.run(s);

    EXPECT_TRUE(refused_shown);
    EXPECT_TRUE(new_line);
    EXPECT_TRUE(still_open);
    EXPECT_STREQ(session.grid[0][0].name, "X2");
    EXPECT_EQ(session.editor_state.cur_x, 1) << "the cursor moved on after the contact";
    EXPECT_TRUE(shows_selected(session, 1, 0));
}

TEST(KeyPaths, EscapeInAKeyOpenedDialogCancels) {
    EditorSession session;
    Script s;
    s.click_cell(4, 2).move_to({350, 300}).type("o").type("y1\x1b");
    session.run(s);

    // A finished coil goes to column 9 with wires filling the cells before it, so both the coil's
    // cell and the first wire cell after the cursor are checked.
    EXPECT_EQ(session.grid[9][2].id, kEmptyCell);
    EXPECT_EQ(session.grid[5][2].id, kEmptyCell) << "no wire run either";
    EXPECT_EQ(session.editor_state.cur_x, 4) << "the cursor stays";
    EXPECT_EQ(session.editor_state.cur_y, 2);
    EXPECT_EQ(session.editor_state.cell_picked, 0) << "as after Cancel";
    EXPECT_NE(scenario::pixel(201, 151), BLUE) << "the dialog is closed";
}

TEST(KeyPaths, AMouseOpenedDialogTakesTextOnlyOnceItsFieldIsClicked) {
    EditorSession session;
    bool typed_text_shown = true;
    bool open_after_enter = false;
    Script s;
    // No click_field() comes before this text, so neither the letters nor the Enter may reach the
    // dialog.
    s.click_cell(0, 0).click_palette(0).type("x3\r");
    s.then([&] {
        typed_text_shown = !field_is_empty(kParameterField);
        open_after_enter = scenario::pixel(201, 151) == BLUE;
    });
    // Enter after a typed line acts as OK.
    s.click_field().type("x4\r").type("\r");
    session.run(s);

    EXPECT_FALSE(typed_text_shown);
    EXPECT_TRUE(open_after_enter) << "Enter without a line is dropped";
    EXPECT_STREQ(session.grid[0][0].name, "X4");
    EXPECT_NE(scenario::pixel(201, 151), BLUE) << "Enter acted as OK";
}

TEST(KeyPaths, EscapeInAMouseOpenedDialogActsAsCancel) {
    EditorSession session;
    Script s;
    // The name is already entered when Escape arrives, so the empty cell shows that Escape
    // discards a completed line too.
    s.click_cell(0, 0).click_palette(0).click_field().type("x5\r").type("\x1b");
    session.run(s);

    EXPECT_EQ(session.grid[0][0].id, kEmptyCell);
    EXPECT_NE(scenario::pixel(201, 151), BLUE);
}

TEST(KeyPaths, AMessageBoxClosesOnEnterAndDropsOtherKeys) {
    EditorSession session;
    bool open_after_other_keys = false;
    bool closed_after_enter = false;
    Script s;
    s.move_to({350, 300}).type("a");  // no cell selected: "WARNING"
    // Neither key may close the box or be kept for later; the next step looks at the box while it
    // should still be open.
    s.type("b").press(Key::down);
    s.then([&] {
        open_after_other_keys = message_box_shows("WARNING", shell::text::kInvalidOperation);
    });
    s.type("\r");
    s.then([&] { closed_after_enter = scenario::pixel(201, 151) != BLUE; });
    session.run(s);

    EXPECT_TRUE(open_after_other_keys);
    EXPECT_TRUE(closed_after_enter);
    EXPECT_EQ(session.editor_state.cell_picked, 0);
}

TEST(KeyPaths, AnF5TypedWhileAMessageBoxIsOpenStartsRunModeOnceItHasClosed) {
    EditorSession session;
    bool box_still_open = false;
    bool running = false;
    Script s;
    s.move_to({350, 300}).type("a");  // no cell selected: "WARNING"
    // Unlike the keys in the test above, F5 is not dropped: it has to wait behind the box and take
    // effect after the Enter that closes it.
    s.press(Key::f5);
    s.then([&] { box_still_open = message_box_shows("WARNING", shell::text::kInvalidOperation); });
    s.type("\r").park();
    // Run mode writes its state in black into the status bar.
    s.then([&] { running = !scenario::all_pixels(9, 457, 630, 469, LIGHTGRAY); });
    session.run(s);

    EXPECT_TRUE(box_still_open);
    EXPECT_TRUE(running);
}

// The latch rung: X0 and X1 in series driving Y0, Y0 in parallel with X0.
class Latch : public InTempFolder {};

TEST_F(Latch, ByKeysIsTheRungTheMouseDraws) {
    // Each script gets a session of its own, and both save under the same name, so the two results
    // can be compared byte by byte.
    const auto saved = [](Script& s) {
        EditorSession session;
        session.run(s);
        return file_bytes("LATCH.lad");
    };

    // Typed faster than the editor answers: every key waits in the buffer.
    Script by_keys;
    // Each letter opens a dialog whose name ends with Enter, and the cursor moves on by itself
    // between them. After "latch", the first Enter ends the file name and the second closes the
    // message box.
    by_keys.move_to({350, 300})
        .type(platform::pc_keys::bytes(Key::home) + "ax0\rbx1\roy0\rAy0\r" +
              platform::pc_keys::ctrl_letter('s', true) + "latch\r\r");
    const std::vector<std::uint8_t> keys_file = saved(by_keys);
    // Without this, a mouse run that saved nothing would read back the file of the key run and
    // pass.
    std::filesystem::remove("LATCH.lad");

    Script by_mouse;
    // place() takes the column before the row, while the file image below lists the row first:
    // "x1" goes to column 1, row 0 here and appears there as {0, 1}.
    by_mouse.place(0, 0, 0, "x0");
    by_mouse.place(1, 0, 2, "x1");
    by_mouse.place(2, 0, 8, "y0");
    by_mouse.place(0, 1, 1, "y0");
    by_mouse.pick(kFileMenu, 3);
    by_mouse.enter_name("latch").click_msgbox_ok().park();
    const std::vector<std::uint8_t> mouse_file = saved(by_mouse);

    EXPECT_EQ(keys_file, mouse_file);
    // Comparing the two files alone would miss a mistake common to both ways of drawing, so the
    // content is spelled out: the coil sits in column 9 and wires fill columns 2 to 8.
    EXPECT_EQ(keys_file, file_image({{0, 0, kContactNo, "X0"},
                                     {0, 1, kContactNc, "X1"},
                                     {0, 2, kHorizontalWire, ""},
                                     {0, 3, kHorizontalWire, ""},
                                     {0, 4, kHorizontalWire, ""},
                                     {0, 5, kHorizontalWire, ""},
                                     {0, 6, kHorizontalWire, ""},
                                     {0, 7, kHorizontalWire, ""},
                                     {0, 8, kHorizontalWire, ""},
                                     {0, 9, kOutputCoil, "Y0"},
                                     {1, 0, kContactNoParallel, "Y0"}},
                                    10));
}

}  // namespace
