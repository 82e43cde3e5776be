// Run mode's picture: the grid with its energized cells in the run colour,
// forced operands in the force colour, timers' times and counters' counts,
// and the status bar with the run state, the scan count and the time.
#pragma once

#include "model/program.h"
#include "shell/cell_drawing.h"
#include "shell/run_session.h"

namespace shell {

// How each cell of the view grid is drawn.
using RunLooks = RunLook[model::kGridColumns][model::kGridRows];

// Every cell of the view grid (list rows top_row..top_row + 9), in the order
// the edit mode draws them: cells draw over their neighbours (a name runs
// into the next cell, side lines and links into the rows above and below).
// `drawn` keeps what was drawn.
void draw_run_grid(const model::Grid grid, int top_row, const RunSession& session, RunLooks drawn);
// True when a cell's look is not the one drawn.
bool run_grid_stale(const model::Grid grid, int top_row, const RunSession& session,
                    const RunLooks drawn);
// "RUN   scan 12   t=120ms" or "PAUSE ...", and the keys.
void draw_run_status(const RunSession& session);
// A line of its own in the status bar until the next status.
void draw_run_note(const char* text);

}  // namespace shell
