// The work area; a left click picks the cursor cell and shows it selected.
#include "shell/work_area.h"

#include <utility>

#include "console/mouse_cursor.h"
#include "shell/cell_drawing.h"
#include "shell/grid_geometry.h"
#include "shell/shortcuts.h"

namespace shell {

namespace {

bool selection_kept = false;

}  // namespace

// The cursor keeps the pixels under it: it is hidden while the grid is redrawn,
// or it would later put back pixels of cells that are no longer there.
void select_cell(int x, int y, model::Grid grid, EditorState* editor_state) {
    editor_state->cur_x = static_cast<std::int16_t>(x);
    editor_state->cur_y = static_cast<std::int16_t>(y);
    editor_state->cell_picked = 1;
    console::note_pointer_position();
    console::erase_cursor();
    draw_grid(grid, editor_state);
    draw_selected_cell(editor_state->cur_x, editor_state->cur_y,
                       grid[editor_state->cur_x][editor_state->cur_y]);
    console::show_cursor();
}

void keep_selection_through_repaint() {
    selection_kept = true;
}

void draw_kept_selection(const model::Grid grid, const EditorState* editor_state) {
    if (!std::exchange(selection_kept, false)) return;
    draw_selected_cell(editor_state->cur_x, editor_state->cur_y,
                       grid[editor_state->cur_x][editor_state->cur_y]);
}

std::int16_t work_area_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                            std::int16_t bottom, model::Grid grid, EditorState* editor_state) {
    std::int16_t px = 0, py = 0;
    console::read_pointer(&px, &py);
    while (left < px && px < right && top < py && py < bottom) {
        // The cell under the pointer as it was pressed.
        if (editor_click_in(left, right, top, bottom, grid, editor_state, &px, &py)) {
            const GridCell cell = cell_under(px, py);
            select_cell(cell.column, cell.row, grid, editor_state);
        }
        console::read_pointer(&px, &py);
    }
    return 0;
}

}  // namespace shell
