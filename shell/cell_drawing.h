// Drawing the cells of the view grid.
#pragma once

#include <string>

#include "model/program.h"
#include "platform/graphics.h"
#include "shell/editor_state.h"

namespace shell {

// The one colour of energized cells in run mode.
constexpr int kRunInk = GREEN;
// Run mode's colour of a cell whose operand is forced, over its power.
constexpr int kForcedInk = MAGENTA;

// How run mode draws a cell: energized in kRunInk, forced in kForcedInk, and
// `line`, when not empty, in the parameter's place (a timer's time, a
// counter's count, a force's value).
struct RunLook {
    bool energized = false;
    bool forced = false;
    std::string line;
    bool operator==(const RunLook&) const = default;
};

void draw_normal_cell(int x, int y, const model::Cell& cell);    // normal look: black on white
void draw_selected_cell(int x, int y, const model::Cell& cell);  // selected look: yellow on blue
void draw_running_cell(int x, int y, const model::Cell& cell,
                       const RunLook& run_look);  // run mode's look, on white
void erase_link_line(int x, int y);  // paints a cell's vertical link in the grid colour
void draw_grid(const model::Grid grid,
               const EditorState* editor_state);  // all 100 cells, column by column

}  // namespace shell
