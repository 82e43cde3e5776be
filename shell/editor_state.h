// The editor's state and the screen areas and buttons its loops poll.
#pragma once

#include <cstdint>

#include "il/instruction_list.h"
#include "model/program.h"

namespace shell {

// The editor state; one instance, owned by the main loop.
struct EditorState {
    std::int16_t cur_x;                 // cursor column 0..9
    std::int16_t cur_y;                 // cursor row of the view grid 0..9
    std::int16_t cell_picked;           // 1 once a cell has been picked
    model::RowList head;                // first row of the row list
    model::Cell clipboard;              // the clipboard cell
    std::int16_t top_row;               // list row shown in grid row 0
    std::int16_t counted_rows;          // row count as last counted (paging bound)
    std::int16_t line_row_limit;        // wires, inverters, links allowed below this list row
    std::int16_t lines_laid;            // wires, inverters and links laid so far
    char filename[model::kPathBytes];   // program file name or path; "" = none given
    char search_text[20];               // text of the last search
    il::InstructionTable instructions;  // the instruction list
    std::int16_t next_instruction;      // next instruction line to write, 0..99
    model::Grid undo_grid;              // the undo grid
};

// The view grid written back into rows top_row..top_row+9 of the list, and
// read from them.
inline void store_view(model::Grid grid, EditorState* editor_state) {
    model::grid_to_rows(editor_state->head.get(), grid, editor_state->top_row);
}
inline void load_view(model::Grid grid, const EditorState* editor_state) {
    model::rows_to_grid(editor_state->head.get(), grid, editor_state->top_row);
}

// Screen area polled by the main loop; strict inside test on all sides.
struct ScreenArea {
    std::int16_t left_x, right_x, top_y, bottom_y;
    std::int16_t (*handle_inside)(std::int16_t left, std::int16_t right, std::int16_t top,
                                  std::int16_t bottom, model::Grid grid, EditorState* editor_state);
};

// A clickable button of the menu bar or the edit toolbar: its rectangle and
// what a left click on it runs.
struct BarButton {
    std::int16_t left_x, right_x, top_y, bottom_y;
    union {
        void (*edit)(model::Grid grid, EditorState* editor_state);             // edit toolbar
        void (*menu)(int index, model::Grid grid, EditorState* editor_state);  // menu bar
    } on_click;
};

// The index of the first of `count` buttons with (x, y) strictly inside, or -1.
inline int button_at(const BarButton* buttons, int count, int x, int y) {
    for (int i = 0; i < count; ++i) {
        const BarButton& b = buttons[i];
        if (b.left_x < x && x < b.right_x && b.top_y < y && y < b.bottom_y) return i;
    }
    return -1;
}

}  // namespace shell
