// Scenario harness: runs the editor on the scripted front end the way a user
// drives it (moving, clicking, typing) and keeps its state and grid for the
// test to look at afterwards.
//
// Every click is made once, as a person makes it: a click that the program
// ignored is not repeated, and the test then fails on what did not happen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/program.h"
#include "platform/scripted.h"
#include "shell/editor_state.h"
#include "tests/support/surface_snapshot.h"

namespace scenario {

struct Point {
    int x, y;
};

// Where a user aims.
Point cell_centre(int column, int row);      // a work-area cell of the view grid
Point palette_button(int index);             // element palette button 0..13
inline constexpr Point kDialogOk{325, 285};  // parameter dialogs at (200, 150)
inline constexpr Point kDialogCancel{387, 285};
inline constexpr Point kDialogField{300, 186};
inline constexpr Point kMsgboxOk{325, 220};  // message box at (200, 150)
inline constexpr Point kPark{600, 25};       // a gap between areas, clear of the work area
inline constexpr Point kNameOk{325, 220};    // file name and find dialogs at (200, 150)
inline constexpr Point kNameCancel{387, 220};
inline constexpr Point kNameField{300, 186};

// The edit toolbar's buttons from the left.
enum Tool { kInsert, kCut, kCopy, kPaste, kDelete, kPreviousPage, kNextPage, kUp, kDown };
inline Point tool(Tool t) {
    static constexpr int kCentres[] = {25, 60, 95, 130, 165, 475, 525, 585, 620};
    return {kCentres[t], 78};
}

// The menu bar's menus from the left, their labels and pull-down items.
enum Menu { kFileMenu, kEditMenu, kToolsMenu, kFindMenu, kViewMenu, kHelpMenu };
inline Point menu_label(Menu m) {
    return {10 + 40 * m + 15, 32};
}
inline Point menu_item(Menu m, int item) {
    return {10 + 40 * m + 35, 45 + 20 * item + 10};
}

// What the user does, in order.
class Script {
  public:
    // Moves the pointer to p + wiggle and then to p.
    Script& move_to(Point p, Point wiggle = {1, 0});
    // move_to(p), then one press and release.
    Script& click(Point p, Point wiggle = {1, 0}, int button = 0);
    // One press and release where the pointer is.
    Script& click_once(int button = 0);
    Script& click_cell(int column, int row) { return click(cell_centre(column, row)); }
    Script& click_palette(int index) { return click(palette_button(index)); }
    Script& click_ok() { return click(kDialogOk); }
    Script& click_cancel() { return click(kDialogCancel); }
    Script& click_field() { return click(kDialogField); }
    Script& click_msgbox_ok() { return click(kMsgboxOk); }
    // Picks the cell, clicks the palette button, types `typed` into the
    // dialog's field, ends the line with Enter and clicks OK.
    Script& place(int column, int row, int button, const std::string& typed) {
        return click_cell(column, row)
            .click_palette(button)
            .click_field()
            .type(typed + "\r")
            .click_ok();
    }
    // Opens a pull-down and clicks one of its items; the pointer stays on it.
    Script& pick(Menu m, int item) { return click(menu_label(m)).click(menu_item(m, item)); }
    // pick, then the pointer leaves the pull-down, which closes it.
    Script& choose(Menu m, int item) { return pick(m, item).park(); }
    // Types a line into the open file name or find dialog and clicks OK.
    Script& enter_name(const std::string& keys) {
        return click(kNameField).type(keys + "\r").click(kNameOk);
    }
    // Steps exactly as given, no wiggle.
    Script& raw(std::vector<platform::scripted::Step> steps);
    // Key bytes, as the keyboard delivers them ("\r" is Enter, "\x1b" Esc).
    Script& type(std::string bytes);
    // A key as the window front end gives it, alone or with Ctrl.
    Script& press(platform::pc_keys::Key key, bool ctrl = false);
    // Ctrl with a letter, and Shift, as the window front end gives them.
    Script& ctrl(char letter, bool shift = false);
    Script& park() { return move_to(kPark, {-1, 0}); }
    // Runs inside the program's next wait: to look at the screen mid-way or
    // to set up a situation that no click can make.
    Script& then(std::function<void()> run);

  private:
    friend class EditorSession;
    using Gesture = std::vector<platform::scripted::Step>;
    std::vector<Gesture> gestures_;
};

enum class Start {
    editing_screen,  // start_graphics and the editing screen: the state right after the welcome
                     // key
    welcome_screen,  // start_editor(): the script's first input must be the key that passes the
                     // welcome panel
};
enum class Ending { script_ended, program_ended };

class EditorSession {
  public:
    model::Grid grid{};
    shell::EditorState editor_state{};
    Ending ending = Ending::script_ended;
    int exit_status = -1;    // set when the program ended
    std::string start_file;  // given to the editor as `ladder FILE` does, when not empty

    // Runs the editor (run_editor_on on this session's grid and state) until the
    // script has run out or the program has ended.
    Ending run(const Script& script, Start start = Start::editing_screen);

    // Cell `column` of list row `row`, or null when the list has no such row.
    const model::Cell* row_cell(int row, int column) const;

  private:
    void feed(std::size_t gesture);

    std::vector<Script::Gesture> gestures_;
};

// Palette index of the surface pixel at (x, y).
std::uint8_t pixel(int x, int y);
// True when every pixel of the rectangle (edges included) has that colour.
bool all_pixels(int left, int top, int right, int bottom, std::uint8_t colour);
// The pixels of a rectangle (edges included), row by row, to compare.
std::vector<std::uint8_t> region(int left, int top, int right, int bottom);

}  // namespace scenario
