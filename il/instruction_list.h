// CONVER: translation of the view grid into the instruction table.
#pragma once

#include "model/program.h"

namespace il {

// Sets all 100 lines of the table to "NOP".
void clear_instructions(model::InstructionTable cmd);
// Copies `cmd` into line *y of the table, then advances *y while it stays below 100.
void write_instruction(const char* cmd, model::InstructionTable instructions, std::int16_t* y);
// Scans the 10x10 grid and writes its instructions through write_instruction into
// editor_state->instructions at editor_state->next_instruction.
void translate_grid(const model::Grid grid, model::EditorState* editor_state);
// Branch-cell emission for cell (x, y); y is the branch row (at least 1).
void emit_branch_cell(const model::Grid grid, model::EditorState* editor_state, int x, int y);

}  // namespace il
