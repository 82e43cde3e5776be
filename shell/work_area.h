// The work area's handler: picking the cursor cell.
#pragma once

#include "shell/editor_state.h"

namespace shell {

std::int16_t work_area_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                            std::int16_t bottom, model::Grid grid, EditorState* editor_state);
// What a click on cell (x, y) of the view grid does: the cursor cell, a
// selection (`cell_picked` 1), the grid redrawn and that cell highlighted.
void select_cell(int x, int y, model::Grid grid, EditorState* editor_state);

}  // namespace shell
