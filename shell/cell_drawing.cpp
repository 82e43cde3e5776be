// REFLASH: one cell of the work-area grid drawn from its record, and the
// whole view grid. The symbols are lines and arcs on the cell's geometry;
// names and parameters are 8x8 text that may run into the next cell.
#include "shell/cell_drawing.h"

#include <string>

#include "model/text_field.h"
#include "platform/graphics.h"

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

// The pixels of a cell at grid column x, row y. Its edges are on the grid
// lines; the wire runs on rows T+17 and T+18, two pixels thick.
struct Cell {
    int y;
    int L, R, T, B, M;
    Cell(int column, int row)
        : y(row), L(60 * column + 20), R(L + 60), T(35 * row + 100), B(T + 35), M(L + 30) {}
};

void text_at(int x, int y, const std::string& s) {
    outtextxy(x, y, s.c_str());
}

void fill_interior(const Cell& c) {
    bar(c.L + 1, c.T + 1, c.R - 1, c.B - 1);
}

// The wire with a gap of g pixels either side of the middle.
void wire_gap(const Cell& c, int g) {
    line(c.L, c.T + 17, c.M - g, c.T + 17);
    line(c.L, c.T + 18, c.M - g, c.T + 18);
    line(c.M + g, c.T + 17, c.R, c.T + 17);
    line(c.M + g, c.T + 18, c.R, c.T + 18);
}

void bars_gap(const Cell& c, int g) {
    line(c.M - g, c.T + 7, c.M - g, c.T + 27);
    line(c.M + g, c.T + 7, c.M + g, c.T + 27);
}

// Up the cell's two edges to the wire of the row above; in the top row they
// stop at the work area's top.
void side_lines(const Cell& c) {
    const int S = c.y == 0 ? c.T : c.T - 17;
    line(c.L, S, c.L, c.T + 17);
    line(c.R, S, c.R, c.T + 17);
}

void contact_slash(const Cell& c) {
    line(c.M - 10, c.T + 27, c.M + 10, c.T + 7);
}

void arrow_shaft(const Cell& c) {
    line(c.M, c.T + 9, c.M, c.T + 25);
}

void arrow_head_up(const Cell& c) {
    line(c.M, c.T + 9, c.M - 5, c.T + 12);
    line(c.M, c.T + 9, c.M + 5, c.T + 12);
}

void arrow_head_down(const Cell& c) {
    line(c.M, c.T + 25, c.M - 5, c.T + 22);
    line(c.M, c.T + 25, c.M + 5, c.T + 22);
}

void falling_edge(const Cell& c) {
    wire_gap(c, 5);
    bars_gap(c, 5);
    arrow_shaft(c);
    arrow_head_up(c);
}

void rising_edge(const Cell& c) {
    wire_gap(c, 5);
    bars_gap(c, 5);
    arrow_shaft(c);
    arrow_head_down(c);
}

// The short wire ends that an output element stands between.
void output_stubs(const Cell& c) {
    line(c.L, c.T + 17, c.L + 5, c.T + 17);
    line(c.L, c.T + 18, c.L + 5, c.T + 18);
    line(c.R, c.T + 17, c.R - 5, c.T + 17);
    line(c.R, c.T + 18, c.R - 5, c.T + 18);
}

// The coil's parentheses: arcs of radius 25 about the middle of the wire,
// meeting the stubs' inner ends; the right one is drawn in two pieces.
void coil_arcs(const Cell& c) {
    arc(c.M, c.T + 17, 150, 210, 25);
    arc(c.M, c.T + 17, 330, 0, 25);
    arc(c.M, c.T + 17, 0, 30, 25);
}

void box_brackets(const Cell& c) {
    line(c.L + 5, c.T + 7, c.L + 5, c.T + 27);
    line(c.R - 5, c.T + 7, c.R - 5, c.T + 27);
    line(c.L + 5, c.T + 7, c.L + 7, c.T + 7);
    line(c.R - 7, c.T + 7, c.R - 5, c.T + 7);
    line(c.L + 5, c.T + 27, c.L + 7, c.T + 27);
    line(c.R - 7, c.T + 27, c.R - 5, c.T + 27);
}

void horizontal_wire(const Cell& c) {
    line(c.L, c.T + 17, c.R, c.T + 17);
    line(c.L, c.T + 18, c.R, c.T + 18);
}

// The symbol of a base kind 0..12; any other kind has none.
void draw_symbol(const Cell& c, int kind, const WORKET& Et, const Look& look) {
    const std::string name(field_text(Et.name));
    const std::string canshu(field_text(Et.canshu));
    const auto write_name = [&] { text_at(c.L + 12, c.T + 2, name); };
    const auto write_parameter = [&] { text_at(c.L + 12, c.B - 10, canshu); };
    switch (kind) {
        case ID_EMPTY:
            fill_interior(c);
            break;
        case ID_CONTACT_NO:
            text_at(c.L + look.contact_name_dx, c.T + look.contact_name_dy, name);
            wire_gap(c, 3);
            bars_gap(c, 3);
            break;
        case ID_CONTACT_NO_PAR:
            write_name();
            side_lines(c);
            wire_gap(c, 3);
            bars_gap(c, 3);
            break;
        case ID_CONTACT_NC:
            write_name();
            wire_gap(c, 3);
            bars_gap(c, 3);
            contact_slash(c);
            break;
        case ID_CONTACT_NC_PAR:
            write_name();
            side_lines(c);
            wire_gap(c, 3);
            bars_gap(c, 3);
            contact_slash(c);
            break;
        case ID_CONTACT_FALL:
            write_name();
            falling_edge(c);
            break;
        case ID_CONTACT_FALL_PAR:
            write_name();
            side_lines(c);
            falling_edge(c);
            break;
        case ID_CONTACT_RISE:
            write_name();
            rising_edge(c);
            break;
        case ID_CONTACT_RISE_PAR:
            write_name();
            side_lines(c);
            rising_edge(c);
            break;
        case ID_COIL:
            write_name();
            write_parameter();
            output_stubs(c);
            coil_arcs(c);
            break;
        case ID_BOX:
            write_name();
            write_parameter();
            output_stubs(c);
            box_brackets(c);
            break;
        case ID_WIRE:
            horizontal_wire(c);
            break;
        case ID_INVERTER:
            horizontal_wire(c);
            line(c.M - 5, c.T + 22, c.M + 5, c.T + 12);
            break;
        default:
            break;
    }
}

// Ids 13..26 carry a vertical link: down the cell's left edge from this row's
// wire to the upper wire row of the row below, plus the symbol of id - 13.
void draw_cell(int x, int y, const WORKET& Et, const Look& look) {
    const Cell c(x, y);
    setfillstyle(SOLID_FILL, look.fill);
    fill_interior(c);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(look.ink);
    if (has_link(Et.id)) {
        setcolor(look.link);
        line(c.L, c.T + 17, c.L, c.T + 52);
        setcolor(look.ink);
    }
    draw_symbol(c, base_kind(Et.id), Et, look);
}

}  // namespace

void Draw_Et(int x, int y, const WORKET& Et) {
    draw_cell(x, y, Et, kNormal);
}

void Draw_Et_S(int x, int y, const WORKET& Et) {
    draw_cell(x, y, Et, kSelected);
}

void Draw_Et_On(int x, int y, const WORKET& Et) {
    draw_cell(x, y, Et, kEnergized);
}

void erect_d(int x, int y) {
    const Cell c(x, y);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTGRAY);
    line(c.L, c.T + 17, c.L, c.T + 52);
    setcolor(BLACK);
}

void reflash(const Grid worket, const PRO_STATUES* /*pro_sts*/) {
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = 0; y < kGridRows; ++y) Draw_Et(x, y, worket[x][y]);
}
