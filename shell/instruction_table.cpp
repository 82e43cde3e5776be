// The instruction table on the screen.
#include "shell/instruction_table.h"

#include <cstdio>

#include "console/screen_session.h"
#include "il/instruction_list.h"
#include "platform/graphics.h"

namespace shell {

namespace {

// Columns times lines gives 100, the indexes 0 to 99 read from the instruction table; raising
// either would read past it.
constexpr int kTableColumns = 4;
constexpr int kLinesPerColumn = 25;

}  // namespace

void translate_and_show(const model::Grid grid, EditorState* editor_state) {
    // Clearing first keeps lines of an earlier, longer translation from showing after the new
    // ones.
    il::clear_instructions(editor_state->instructions);
    il::translate_grid(grid, {editor_state->instructions, editor_state->next_instruction});
    show_instruction_table(editor_state);
}

void show_instruction_table(const EditorState* editor_state) {
    int k = 0;
    setfillstyle(SOLID_FILL, WHITE);
    bar(10, 100, getmaxx() - 10, 450);
    setcolor(BLACK);
    for (int j = 0; j < kTableColumns; ++j) {
        line(15 + 150 * j, 105, 15 + 150 * j, 450);
        for (int i = 0; i < kLinesPerColumn; ++i) {
            // Up to four characters of number and blanks, then the line.
            char shown[4 + il::kInstructionLineBytes];
            // Both formats put four characters before the text, " 7  " or "42  ", which keeps it
            // aligned.
            std::snprintf(shown, sizeof shown, k < 10 ? " %d  %s" : "%d  %s", k,
                          editor_state->instructions[k]);
            outtextxy(20 + 150 * j, 110 + 12 * i, shown);
            ++k;
        }
    }
    console::read_key();
}

}  // namespace shell
