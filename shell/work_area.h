// The work area's handler: picking the cursor cell.
#pragma once

#include "shell/editor_state.h"

namespace shell {

std::int16_t work_area_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                            std::int16_t bottom, model::Grid grid, EditorState* editor_state);
// What a click on cell (x, y) of the view grid does: the cursor cell, a
// selection (`cell_picked` 1), the grid redrawn and that cell highlighted.
void select_cell(int x, int y, model::Grid grid, EditorState* editor_state);
// Asks the repaint that follows the running command (the menu's or the
// shortcut's, which draw every cell plain) to draw the cursor cell selected
// again: the cell a failed check found.
void keep_selection_through_repaint();
// That repaint's last step: the cursor cell drawn selected when asked for.
void draw_kept_selection(const model::Grid grid, const EditorState* editor_state);

}  // namespace shell
