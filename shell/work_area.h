// WORK: the work area's handler: picking the cursor cell.
#pragma once

#include "model/program.h"

std::int16_t InWork(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm, Grid worket,
                    PRO_STATUES* pro_sts);
// What a click on cell (x, y) of the view grid does: the cursor cell, a
// selection (`workpre` 1), the grid redrawn and that cell highlighted.
void SelectCell(int x, int y, Grid worket, PRO_STATUES* pro_sts);
