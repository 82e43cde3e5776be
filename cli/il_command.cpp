// ladder-cli il FILE: the instruction list of the program's first ten rows,
// numbered as the instruction table shows it.
#include <cstdint>
#include <cstdio>

#include "cli/commands.h"
#include "il/instruction_list.h"
#include "model/text_escape.h"

namespace cli {

namespace {

int run_il(char* const* operands) {
    const model::RowList program = load_program(operands[0]);
    if (!program) return kExitFailure;
    // As the instruction-list command: from line 0, the first ten rows.
    model::Grid grid;
    model::rows_to_grid(program.get(), grid, 0);
    il::InstructionTable instructions;
    std::int16_t next = 0;
    il::clear_instructions(instructions);
    il::translate_grid(grid, {instructions, next});
    for (int k = 0; k < il::kInstructionLines; ++k) {
        // Every name the editor makes prints as its table shows it; any
        // other byte escaped.
        std::printf(k < 10 ? " %d  %s\n" : "%d  %s\n", k,
                    model::escape_text(instructions[k]).c_str());
    }
    return kExitDone;
}

}  // namespace

const Command kIlCommand = {"il", "FILE", 1, "print the instruction list of the first ten rows",
                            run_il};

}  // namespace cli
