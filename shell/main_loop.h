// PROCESS: the editor state, the table of screen areas and the main loop.
#pragma once

#include "model/program.h"

constexpr int kAreaCount = 5;  // title bar, menu bar, palette, edit toolbar, work area

// Creates the state and the view grid, opens `start_file` when given (as
// OpenAtStart does), then runs the editor; never returns.
void OnProcess(const char* start_file = nullptr);
// What OnProcess does, on a state and a grid that the caller owns (the
// scenario tests run the editor this way and look at both afterwards).
void RunEditor(Grid worket, PRO_STATUES* pro_sts, const char* start_file = nullptr);
void aa_io_ini(AREA_info area_info[kAreaCount]);
