// ladder-cli il FILE: the instruction list of the program's first ten rows,
// numbered as the instruction table shows it.
#include <cstdio>

#include "cli/commands.h"
#include "il/instruction_list.h"
#include "model/text_escape.h"

namespace cli {

namespace {

int run_il(char* const* operands) {
    model::EditorState state{};
    state.head = load_program(operands[0]);
    if (!state.head) return kExitFailure;
    // As the instruction-list command: from line 0, the first ten rows.
    state.next_instruction = 0;
    state.top_row = 0;
    model::Grid grid;
    model::rows_to_grid(state.head.get(), grid, state.top_row);
    il::clear_instructions(state.instructions);
    il::translate_grid(grid, &state);
    for (int k = 0; k < model::kInstructionLines; ++k) {
        // Every name the editor makes prints as its table shows it; any
        // other byte escaped.
        std::printf(k < 10 ? " %d  %s\n" : "%d  %s\n", k,
                    model::escape_text(state.instructions[k]).c_str());
    }
    return kExitDone;
}

}  // namespace

const Command kIlCommand = {"il", "FILE", 1, "print the instruction list of the first ten rows",
                            run_il};

}  // namespace cli
