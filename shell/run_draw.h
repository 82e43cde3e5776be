// Run mode's picture: the grid with its energized cells in the run colour,
// and the status bar with the run state, the scan count and the time.
#pragma once

#include "model/LINK.h"
#include "shell/run_session.h"

// Every cell of the view grid (list rows tabley..tabley + 9).
void DrawRunGrid(const Grid worket, int tabley, const RunSession& session);
// Again when a cell's energized state is not the one drawn, kept in `drawn`.
void DrawRunChanges(const Grid worket, int tabley, const RunSession& session,
                    bool drawn[kGridColumns][kGridRows]);
// "RUN   scan 12   t=120ms" or "PAUSE ...", and the keys.
void DrawRunStatus(const RunSession& session);
// A line of its own in the status bar until the next status.
void DrawRunNote(const char* text);
