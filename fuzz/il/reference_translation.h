// A second, plain translation of the view grid into instruction lines,
// written from the rules of the translation and not from il/instruction_list.cpp, so
// that the translation fuzzer can compare the two on any grid. It shares no
// code with the model or il: it reads the cells' fields and nothing else.
//
// The rules, as the editor keeps them:
// - an id outside 0..26 is an empty cell; an id of 13 or more carries a
//   vertical link, and a linked cell 14..25 is its element (id - 13);
// - with the top-left cell empty the table gets one "NOP" for each cell,
//   row after row, up to the first cell that is not empty, and nothing else;
// - otherwise every main row, from row 0, gives for columns 0..8 the load
//   (column 0) or series (1..8) line of a contact and the INV line of an
//   inverter (not in column 0), each followed by the branch tests of its
//   column; column 9 gives a box line for a box, an OUT line for any other
//   element. A branch test holds for a parallel contact below, or for a link
//   closing onto the row below: in column 0 a link in column 1, further
//   right a link in both this column and the next. Each test that holds
//   writes the cell below as a branch cell, and the row below is then no
//   main row. Below row 9 lies an empty cell;
// - a branch cell writes the OR line of a parallel contact, and of a series
//   contact whose upper right neighbour carries a link;
// - lines are written from the given index on; the last line, 99, takes
//   every line after the hundredth.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/program.h"

namespace reference {

struct Table {
    std::array<std::string, 100> lines;
    int next;  // index of the next line to write
};

class Translation {
  public:
    explicit Translation(const model::Grid grid) : grid_(grid) {}

    // The lines the whole grid gives, in order.
    std::vector<std::string> grid_lines() {
        lines_.clear();
        if (id(0, 0) == 0) {
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) {
                    if (id(x, y) != 0) return lines_;
                    lines_.push_back("NOP");
                }
            return lines_;
        }
        int y = 0;
        while (y < 10) {
            bool branch_below = false;
            for (int x = 0; x < 9; ++x) {
                const int k = kind(id(x, y));
                if (is_series(k)) write(kWords[variant(k)][x == 0 ? 0 : 1], x, y);
                if (k == 12 && x > 0) write("INV  ", x, y);
                if (is_parallel(kind(id(x, y + 1)))) {
                    branch_cell(x, y + 1);
                    branch_below = true;
                }
                if (linked(id(x + 1, y)) && (x == 0 || linked(id(x, y)))) {
                    branch_cell(x, y + 1);
                    branch_below = true;
                }
            }
            const int output = id(9, y);
            if (output != 0) {
                const model::Cell& cell = grid_[9][y];
                if (kind(output) == 10)
                    lines_.push_back(text(cell.name) + "  " + text(cell.parameter));
                else
                    lines_.push_back(
                        "OUT " + text(cell.name) +
                        (text(cell.parameter).empty() ? "" : " " + text(cell.parameter)));
            }
            y += branch_below ? 2 : 1;
        }
        return lines_;
    }

    // The lines of cell (x, y) taken as a branch cell; none outside rows 1..9.
    std::vector<std::string> branch_cell_lines(int x, int y) {
        lines_.clear();
        if (x >= 0 && x < 10 && y >= 1 && y < 10) branch_cell(x, y);
        return lines_;
    }

  private:
    static constexpr const char* kWords[4][3] = {{"LD  ", "AND  ", "OR  "},
                                                 {"LDI  ", "ANDI  ", "ORI  "},
                                                 {"LDF  ", "ANDF  ", "ORF  "},
                                                 {"LDP  ", "ANDP  ", "ORP  "}};

    int id(int x, int y) const {
        if (x < 0 || x > 9 || y < 0 || y > 9) return 0;
        const int value = grid_[x][y].id;
        return value < 0 || value > 26 ? 0 : value;
    }
    static int kind(int id) {
        while (id > 12) id -= 13;
        return id;
    }
    static bool linked(int id) { return id >= 13; }
    static bool is_series(int k) { return k == 1 || k == 3 || k == 5 || k == 7; }
    static bool is_parallel(int k) { return k == 2 || k == 4 || k == 6 || k == 8; }
    static int variant(int k) { return (k - 1) / 2; }  // open, closed, falling, rising

    static std::string text(const char* field) { return std::string(field, strnlen(field, 9)); }

    void write(const char* word, int x, int y) { lines_.push_back(word + text(grid_[x][y].name)); }

    void branch_cell(int x, int y) {
        const int k = kind(id(x, y));
        if (is_parallel(k) || (is_series(k) && linked(id(x + 1, y - 1))))
            write(kWords[variant(k)][2], x, y);
    }

    const model::Cell (*grid_)[model::kGridRows];
    std::vector<std::string> lines_;
};

// Writes `lines` into the table from its next line on.
inline void write_lines(Table& table, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        table.lines[table.next] = line;
        if (table.next < 99) ++table.next;
    }
}

}  // namespace reference
