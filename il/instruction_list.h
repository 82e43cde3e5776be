// Translation of the view grid into the instruction table.
#pragma once

#include "model/program.h"

namespace il {

// The instruction table: 100 lines. A line holds at least 24 bytes so that
// the longest output line ("OUT " + 9 + " " + 9 characters) is never cut.
constexpr int kInstructionLines = 100;
constexpr int kInstructionLineBytes = 24;
using InstructionTable = char[kInstructionLines][kInstructionLineBytes];

// Where translation writes: the table and the index of its next line.
struct Listing {
    InstructionTable& lines;
    std::int16_t& next;
};

// Sets all 100 lines of the table to "NOP".
void clear_instructions(InstructionTable cmd);
// Copies `cmd` into line *y of the table, then advances *y while it stays below 100.
void write_instruction(const char* cmd, InstructionTable instructions, std::int16_t* y);
// Scans the 10x10 grid and writes its instructions through write_instruction
// into out.lines from out.next on.
void translate_grid(const model::Grid grid, Listing out);
// Branch-cell emission for cell (x, y); y is the branch row (at least 1).
void emit_branch_cell(const model::Grid grid, Listing out, int x, int y);

}  // namespace il
