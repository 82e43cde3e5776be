// The instruction table's screen: fill, translate_grid and show.
#pragma once

#include "shell/editor_state.h"

namespace shell {

// clear_instructions, translate_grid, show_instruction_table, in this order (next_instruction is
// the caller's).
void translate_and_show(const model::Grid grid, EditorState* editor_state);
// Draws the 100 lines in four columns of 25 over the work area and waits for one key.
void show_instruction_table(const EditorState* editor_state);

}  // namespace shell
