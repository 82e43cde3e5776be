// Run mode: the program runs in the editor, scan by scan in real time.
// F5 enters it and leaves it; F6 pauses and, paused, runs one scan a press;
// F7 runs on. A click on an X contact turns its input over; the toolbar's
// paging and scrolling move the view; every editing action is refused.
#pragma once

#include "shell/editor_state.h"

namespace shell {

// Checks and compiles the program, then runs it until F5; a program that
// cannot run is refused in a message box and the editor stays as it was.
void run_mode(model::Grid grid, EditorState* editor_state);

}  // namespace shell
