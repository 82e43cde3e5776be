// Run mode: the program runs in the editor, scan by scan in real time.
// F5 enters it and leaves it; F6 pauses and, paused, runs one scan a press;
// F7 runs on. A click on an X contact turns its input over; the toolbar's
// paging and scrolling move the view; every editing action is refused.
#pragma once

#include "model/program.h"

namespace shell {

// Special keys: 0, then these scan codes.
constexpr int kKeyF5 = 63;
constexpr int kKeyF6 = 64;
constexpr int kKeyF7 = 65;
// Alt+F4: what a close request from the desktop comes as while changes are
// unsaved, so that the question is asked where the editor reads its keys.
constexpr int kKeyAltF4 = 107;

// Checks and compiles the program, then runs it until F5; a program that
// cannot run is refused in a message box and the editor stays as it was.
void run_mode(model::Grid grid, model::EditorState* editor_state);

}  // namespace shell
