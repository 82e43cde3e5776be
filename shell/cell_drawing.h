// REFLASH: drawing the cells of the view grid.
#pragma once

#include "model/program.h"
#include "platform/graphics.h"

// The one colour of energized cells in run mode.
constexpr int kRunInk = GREEN;

void Draw_Et(int x, int y, const WORKET& Et);     // normal look: black on white
void Draw_Et_S(int x, int y, const WORKET& Et);   // selected look: yellow on blue
void Draw_Et_On(int x, int y, const WORKET& Et);  // run mode's energized look: kRunInk on white
void erect_d(int x, int y);  // paints a cell's vertical link in the grid colour
void reflash(const Grid worket, const PRO_STATUES* pro_sts);  // all 100 cells, column by column
