// Drawing the cells of the view grid.
#pragma once

#include "shell/editor_state.h"
#include "platform/graphics.h"

namespace shell {

// The one colour of energized cells in run mode.
constexpr int kRunInk = GREEN;

void draw_normal_cell(int x, int y, const model::Cell& cell);    // normal look: black on white
void draw_selected_cell(int x, int y, const model::Cell& cell);  // selected look: yellow on blue
void draw_energized_cell(int x, int y,
                         const model::Cell& cell);  // run mode's energized look: kRunInk on white
void erase_link_line(int x, int y);  // paints a cell's vertical link in the grid colour
void draw_grid(const model::Grid grid,
               const EditorState* editor_state);  // all 100 cells, column by column

}  // namespace shell
