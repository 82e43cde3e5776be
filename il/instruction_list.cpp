// Translation of the view grid into the instruction table.
//
// One left-to-right, top-to-bottom scan of the grid. A main row starts with a
// contact in column 0, runs through series contacts and inverters in columns
// 1..8 and ends with a coil or box in column 9 (the output column); single
// cells of the row below that are wired in parallel become OR lines written
// right after the main-row line of their column.
#include "il/instruction_list.h"

#include <cstring>
#include <span>
#include <string>

#include "il/checker.h"
#include "model/expect.h"
#include "model/text_field.h"

namespace il {

namespace {

const char kNop[] = "NOP";

// Mnemonics of the four contact variants (normally open, normally closed,
// falling edge, rising edge) in their three positions.
const char* const kLoad[] = {"LD  ", "LDI  ", "LDF  ", "LDP  "};
const char* const kSeries[] = {"AND  ", "ANDI  ", "ANDF  ", "ANDP  "};
const char* const kParallel[] = {"OR  ", "ORI  ", "ORF  ", "ORP  "};

// Base kinds 1..8 pair up as (series, parallel) per variant.
int contact_variant(int kind) {
    return (kind - 1) / 2;
}

// The id of cell (x, y) as the model reads it (an id no element has is an
// empty cell); anything outside the grid reads as an empty cell too (the
// tenth row has no row below it).
int id_at(const model::Grid grid, int x, int y) {
    if (x < 0 || x >= model::kGridColumns || y < 0 || y >= model::kGridRows)
        return model::kEmptyCell;
    return model::element_id(grid[x][y].id);
}

void emit(const std::string& line, Listing out) {
    write_instruction(line.c_str(), out.lines, &out.next);
}

void emit_mnemonic(const char* mnemonic, const model::Cell& cell, Listing out) {
    if (mnemonic) emit(mnemonic + std::string(model::field_text(cell.name)), out);
}

// Column 9: a box writes its name, two blanks and its parameter; any other
// non-empty cell is read as an output coil. A linked cell 14..25 counts as
// its base kind, so a box carrying a link still writes its box line.
void emit_output(const model::Cell& cell, Listing out) {
    int kind = model::element_id(cell.id);
    if (kind > model::kVerticalLink && kind < model::kDoubleLink) kind = model::base_kind(kind);
    if (kind == model::kEmptyCell) return;
    const std::string name(model::field_text(cell.name));
    const std::string parameter(model::field_text(cell.parameter));
    if (kind == model::kInstructionBox) {
        emit(name + "  " + parameter, out);
    } else {
        emit("OUT " + name + (parameter.empty() ? "" : " " + parameter), out);
    }
}

// Columns 0..8 of a main row: a series contact loads in column 0 and is
// ANDed further right; an inverter writes INV outside column 0.
void emit_main_cell(const model::Cell& cell, int x, Listing out) {
    const int kind = model::base_kind(cell.id);
    const char* mnemonic = nullptr;
    if (model::is_series_contact(kind)) {
        mnemonic = (x == 0 ? kLoad : kSeries)[contact_variant(kind)];
    } else if (kind == model::kPowerInverter && x > 0) {
        mnemonic = "INV  ";
    }
    emit_mnemonic(mnemonic, cell, out);
}

// The two branch tests of main-row cell (x, y), x in 0..8: (a) a parallel
// contact below; (b) a link that closes a branch onto the row below (in
// column 0 the link of column 1 alone; further right the cell itself must
// carry a link too). Each test that holds emits the cell below. Returns
// whether any held, i.e. whether row y + 1 is a branch row.
bool branch_tests(const model::Grid grid, Listing out, int x, int y) {
    bool branch = false;
    if (model::is_parallel_contact(model::base_kind(id_at(grid, x, y + 1)))) {
        emit_branch_cell(grid, out, x, y + 1);
        branch = true;
    }
    const bool closed_by_link =
        model::has_link(id_at(grid, x + 1, y)) && (x == 0 || model::has_link(id_at(grid, x, y)));
    if (closed_by_link) {
        emit_branch_cell(grid, out, x, y + 1);
        branch = true;
    }
    return branch;
}

}  // namespace

void clear_instructions(InstructionTable cmd) {
    for (auto& line : std::span(cmd, kInstructionLines)) model::set_field_text(line, kNop);
}

void write_instruction(const char* cmd, InstructionTable instructions, std::int16_t* y) {
    // An index outside the table is a caller's mistake; it is taken as its
    // nearest line, so nothing is written outside the table.
    LADDER_EXPECT(*y >= 0 && *y < kInstructionLines);
    if (*y < 0) *y = 0;
    if (*y > kInstructionLines - 1) *y = kInstructionLines - 1;
    model::set_field_text(instructions[*y], cmd);
    if (*y + 1 < kInstructionLines) ++*y;
}

void emit_branch_cell(const model::Grid grid, Listing out, int x, int y) {
    if (x < 0 || x >= model::kGridColumns || y < 1 || y >= model::kGridRows)
        return;  // no cell there
    const model::Cell& cell = grid[x][y];
    const int kind = model::base_kind(cell.id);
    if (model::is_parallel_contact(kind) ||
        (model::is_series_contact(kind) && model::has_link(id_at(grid, x + 1, y - 1)))) {
        emit_mnemonic(kParallel[contact_variant(kind)], cell, out);
    }
}

void translate_grid(const model::Grid grid, Listing out) {
    // The running total of every id summed by the start checks: ids are
    // 0..26 as read, so it is 0 only while every cell summed is empty.
    int all = 0;
    bool ended = false;
    int y = 0;
    while (y < model::kGridRows) {
        bool next_is_branch = false;
        for (int x = 0; x < model::kGridColumns; ++x) {
            // Start check: the whole row is summed again at every column visit;
            // while nothing but empty cells has been seen, write "NOP" and stop.
            for (int t = 0; t < model::kGridColumns; ++t) {
                all += id_at(grid, t, y);
                if (all == 0) {
                    emit(kNop, out);
                    ended = true;
                }
            }
            if (ended) break;
            if (x == model::kOutputColumn) {
                emit_output(grid[x][y], out);
            } else {
                emit_main_cell(grid[x][y], x, out);
                if (branch_tests(grid, out, x, y)) next_is_branch = true;
            }
        }
        y += next_is_branch ? 2 : 1;
    }
}

}  // namespace il
