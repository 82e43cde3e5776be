// The edit toolbar.
#pragma once

#include "shell/editor_state.h"

namespace shell {

constexpr int kEditButtons = 9;
// The last first row of a view: its ten rows end at row 32767, the last
// number a 16-bit row number holds. No view move goes past it.
constexpr int kLastTopRow = model::kMaxRows - model::kGridRows;

std::int16_t toolbar_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                          std::int16_t bottom, model::Grid grid, EditorState* editor_state);
void init_toolbar_buttons(BarButton toolbar_buttons[kEditButtons]);
void insert_at_cursor(model::Grid grid, EditorState* editor_state);
void cut_at_cursor(model::Grid grid, EditorState* editor_state);
void copy_at_cursor(model::Grid grid, EditorState* editor_state);
void paste_at_cursor(model::Grid grid, EditorState* editor_state);
void delete_at_cursor(model::Grid grid, EditorState* editor_state);
void previous_page(model::Grid grid, EditorState* editor_state);
void next_page(model::Grid grid, EditorState* editor_state);
void scroll_up(model::Grid grid, EditorState* editor_state);
void scroll_down(model::Grid grid, EditorState* editor_state);

}  // namespace shell
