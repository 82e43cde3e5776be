// One cell of the work-area grid drawn from its record, and the
// whole view grid. The symbols are lines and arcs on the cell's geometry;
// names and parameters are 8x8 text that may run into the next cell.
#include "shell/cell_drawing.h"

#include "shell/grid_geometry.h"

#include <string>

#include "model/text_field.h"
#include "platform/graphics.h"

namespace shell {

namespace {

// How a cell is drawn: the normal look and the selected look differ in
// colours and in where a normally-open contact puts its name.
struct Look {
    int fill;
    int ink;
    int link;
    int contact_name_dx, contact_name_dy;  // kind 1's name, from the cell's top-left
};
constexpr Look kNormal{WHITE, BLACK, BLACK, 12, 2};
constexpr Look kSelected{BLUE, YELLOW, BLACK, 10, 3};
constexpr Look kEnergized{WHITE, kRunInk, BLACK, 12, 2};
constexpr Look kForced{WHITE, kForcedInk, BLACK, 12, 2};

// The pixels of a cell at grid column x, row y. Its edges are on the grid
// lines; the wire runs on rows T+17 and T+18, two pixels thick.
struct CellPixels {
    int row;
    int left, right, top, bottom, middle;
    CellPixels(int column, int row)
        : row(row),
          left(kCellWidth * column + kGridLeft),
          right(left + kCellWidth),
          top(kCellHeight * row + kGridTop),
          bottom(top + kCellHeight),
          middle(left + kCellWidth / 2) {}
};

void text_at(int x, int y, const std::string& s) {
    outtextxy(x, y, s.c_str());
}

void fill_interior(const CellPixels& c) {
    bar(c.left + 1, c.top + 1, c.right - 1, c.bottom - 1);
}

// The wire with a gap of g pixels either side of the middle.
void wire_gap(const CellPixels& c, int g) {
    line(c.left, c.top + 17, c.middle - g, c.top + 17);
    line(c.left, c.top + 18, c.middle - g, c.top + 18);
    line(c.middle + g, c.top + 17, c.right, c.top + 17);
    line(c.middle + g, c.top + 18, c.right, c.top + 18);
}

void bars_gap(const CellPixels& c, int g) {
    line(c.middle - g, c.top + 7, c.middle - g, c.top + 27);
    line(c.middle + g, c.top + 7, c.middle + g, c.top + 27);
}

// Up the cell's two edges to the wire of the row above; in the top row they
// stop at the work area's top.
void side_lines(const CellPixels& c) {
    const int start_y = c.row == 0 ? c.top : c.top - 17;
    line(c.left, start_y, c.left, c.top + 17);
    line(c.right, start_y, c.right, c.top + 17);
}

void contact_slash(const CellPixels& c) {
    line(c.middle - 10, c.top + 27, c.middle + 10, c.top + 7);
}

void arrow_shaft(const CellPixels& c) {
    line(c.middle, c.top + 9, c.middle, c.top + 25);
}

void arrow_head_up(const CellPixels& c) {
    line(c.middle, c.top + 9, c.middle - 5, c.top + 12);
    line(c.middle, c.top + 9, c.middle + 5, c.top + 12);
}

void arrow_head_down(const CellPixels& c) {
    line(c.middle, c.top + 25, c.middle - 5, c.top + 22);
    line(c.middle, c.top + 25, c.middle + 5, c.top + 22);
}

void falling_edge(const CellPixels& c) {
    wire_gap(c, 5);
    bars_gap(c, 5);
    arrow_shaft(c);
    arrow_head_up(c);
}

void rising_edge(const CellPixels& c) {
    wire_gap(c, 5);
    bars_gap(c, 5);
    arrow_shaft(c);
    arrow_head_down(c);
}

// The short wire ends that an output element stands between.
void output_stubs(const CellPixels& c) {
    line(c.left, c.top + 17, c.left + 5, c.top + 17);
    line(c.left, c.top + 18, c.left + 5, c.top + 18);
    line(c.right, c.top + 17, c.right - 5, c.top + 17);
    line(c.right, c.top + 18, c.right - 5, c.top + 18);
}

// The coil's parentheses: arcs of radius 25 about the middle of the wire,
// meeting the stubs' inner ends; the right one is drawn in two pieces.
void coil_arcs(const CellPixels& c) {
    arc(c.middle, c.top + 17, 150, 210, 25);
    arc(c.middle, c.top + 17, 330, 0, 25);
    arc(c.middle, c.top + 17, 0, 30, 25);
}

void box_brackets(const CellPixels& c) {
    line(c.left + 5, c.top + 7, c.left + 5, c.top + 27);
    line(c.right - 5, c.top + 7, c.right - 5, c.top + 27);
    line(c.left + 5, c.top + 7, c.left + 7, c.top + 7);
    line(c.right - 7, c.top + 7, c.right - 5, c.top + 7);
    line(c.left + 5, c.top + 27, c.left + 7, c.top + 27);
    line(c.right - 7, c.top + 27, c.right - 5, c.top + 27);
}

void horizontal_wire(const CellPixels& c) {
    line(c.left, c.top + 17, c.right, c.top + 17);
    line(c.left, c.top + 18, c.right, c.top + 18);
}

// The symbol of a base kind 0..12; any other kind has none. A `run_line` that
// is not empty stands in the parameter's place, under a contact as well.
void draw_symbol(const CellPixels& c, int kind, const model::Cell& cell, const Look& look,
                 const std::string& run_line) {
    const std::string name(model::field_text(cell.name));
    const std::string parameter =
        run_line.empty() ? std::string(model::field_text(cell.parameter)) : run_line;
    if (!run_line.empty() && kind >= model::kContactNo && kind <= model::kContactRiseParallel)
        text_at(c.left + 12, c.bottom - 10, run_line);
    const auto write_name = [&] { text_at(c.left + 12, c.top + 2, name); };
    const auto write_parameter = [&] { text_at(c.left + 12, c.bottom - 10, parameter); };
    switch (kind) {
        case model::kEmptyCell:
            fill_interior(c);
            break;
        case model::kContactNo:
            text_at(c.left + look.contact_name_dx, c.top + look.contact_name_dy, name);
            wire_gap(c, 3);
            bars_gap(c, 3);
            break;
        case model::kContactNoParallel:
            write_name();
            side_lines(c);
            wire_gap(c, 3);
            bars_gap(c, 3);
            break;
        case model::kContactNc:
            write_name();
            wire_gap(c, 3);
            bars_gap(c, 3);
            contact_slash(c);
            break;
        case model::kContactNcParallel:
            write_name();
            side_lines(c);
            wire_gap(c, 3);
            bars_gap(c, 3);
            contact_slash(c);
            break;
        case model::kContactFall:
            write_name();
            falling_edge(c);
            break;
        case model::kContactFallParallel:
            write_name();
            side_lines(c);
            falling_edge(c);
            break;
        case model::kContactRise:
            write_name();
            rising_edge(c);
            break;
        case model::kContactRiseParallel:
            write_name();
            side_lines(c);
            rising_edge(c);
            break;
        case model::kOutputCoil:
            write_name();
            write_parameter();
            output_stubs(c);
            coil_arcs(c);
            break;
        case model::kInstructionBox:
            write_name();
            write_parameter();
            output_stubs(c);
            box_brackets(c);
            break;
        case model::kHorizontalWire:
            horizontal_wire(c);
            break;
        case model::kPowerInverter:
            horizontal_wire(c);
            line(c.middle - 5, c.top + 22, c.middle + 5, c.top + 12);
            break;
        default:
            break;
    }
}

// Ids 13..26 carry a vertical link: down the cell's left edge from this row's
// wire to the upper wire row of the row below, plus the symbol of id - 13.
void draw_cell(int x, int y, const model::Cell& cell, const Look& look,
               const std::string& run_line = {}) {
    const CellPixels c(x, y);
    setfillstyle(SOLID_FILL, look.fill);
    fill_interior(c);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(look.ink);
    if (model::has_link(cell.id)) {
        setcolor(look.link);
        line(c.left, c.top + 17, c.left, c.top + 52);
        setcolor(look.ink);
    }
    draw_symbol(c, model::base_kind(cell.id), cell, look, run_line);
}

}  // namespace

void draw_normal_cell(int x, int y, const model::Cell& cell) {
    draw_cell(x, y, cell, kNormal);
}

void draw_selected_cell(int x, int y, const model::Cell& cell) {
    draw_cell(x, y, cell, kSelected);
}

void draw_running_cell(int x, int y, const model::Cell& cell, const RunLook& run_look) {
    const Look& look = run_look.forced ? kForced : run_look.energized ? kEnergized : kNormal;
    draw_cell(x, y, cell, look, run_look.line);
}

void erase_link_line(int x, int y) {
    const CellPixels c(x, y);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTGRAY);
    line(c.left, c.top + 17, c.left, c.top + 52);
    setcolor(BLACK);
}

void draw_grid(const model::Grid grid, const EditorState* /*editor_state*/) {
    for (int x = 0; x < model::kGridColumns; ++x)
        for (int y = 0; y < model::kGridRows; ++y) draw_normal_cell(x, y, grid[x][y]);
}

}  // namespace shell
