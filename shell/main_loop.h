// The editor state, the table of screen areas and the main loop.
#pragma once

#include "shell/editor_state.h"

namespace shell {

constexpr int kAreaCount = 5;  // title bar, menu bar, palette, edit toolbar, work area

// Creates the state and the view grid, opens `start_file` when given (as
// open_at_start does), then runs the editor; never returns.
void run_editor(const char* start_file = nullptr);
// What run_editor does, on a state and a grid that the caller owns (the
// scenario tests run the editor this way and look at both afterwards).
void run_editor_on(model::Grid grid, EditorState* editor_state, const char* start_file = nullptr);
void init_areas(ScreenArea areas[kAreaCount]);

}  // namespace shell
