// The editor's shortcuts. One table, read by the main loop and by
// every area's loop: a key in it runs what its mouse path runs and ends on
// the screen that path ends on; any other key is dropped there, so a stray
// key never turns up later in a dialog's field.
#pragma once

#include <cstdint>
#include <span>

#include "shell/editor_state.h"

namespace shell {

struct Shortcut {
    int key;  // the key's code, as read_key_code gives it
    void (*run)(model::Grid grid, EditorState* editor_state);
};

// Every shortcut, in the order the manual lists them.
std::span<const Shortcut> shortcuts();
// The shortcut of a key code, or null when the key has none.
const Shortcut* find_shortcut(int key);
// The keys that move the view in run mode, where no cell is selected: the
// paging keys as in edit mode, and the up and down arrows one row, as 向上
// and 向下. Their commands only move the view; the caller draws it.
const Shortcut* find_view_shortcut(int key);
// Runs the key's shortcut, or answers the discard question that
// kDiscardQuestionKey carries (shell/unsaved_changes.h); any other key does nothing.
void run_key(int key, model::Grid grid, EditorState* editor_state);
// True while a shortcut runs: a dialog it opens starts line input at once.
bool opened_by_key();
// A key a message box, dialog or pull-down does not take: F5 waits until the
// window has closed and then starts run mode on the editing screen, Alt+F4
// (a close request) and kDiscardQuestionKey until then to ask about unsaved
// changes; any other key is dropped.
void key_not_taken(int key);
// A new editing session keeps no key from an earlier one.
void forget_kept_key();

// The one read of an area loop's pass: waits for the next mouse event or
// key. A key runs its shortcut (run_key) and gives 0; otherwise 1 for a left click
// strictly inside the rectangle, and a click outside it is kept
// (console::keep_click) for the loop of wherever the pointer is. The pointer is
// read once for the test, and that position goes to (x, y) when given: a
// later read may already see the next move.
int editor_click_in(int xl, int xr, int yt, int yb, model::Grid grid, EditorState* editor_state,
                    std::int16_t* x = nullptr, std::int16_t* y = nullptr);
// The same read where no shortcut may run (a pull-down is open): keys are dropped.
int click_in_dropping_keys(int xl, int xr, int yt, int yb, std::int16_t* x = nullptr,
                           std::int16_t* y = nullptr);
// The main loop's wait between areas: a key runs its shortcut, a click does nothing.
void wait_between_areas(model::Grid grid, EditorState* editor_state);

}  // namespace shell
