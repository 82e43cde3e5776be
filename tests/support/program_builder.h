// Small ladder programs for tests and benchmarks, built with the model's own
// list operations so that rows are owned the way the editor owns them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/program.h"

using RowIds = std::array<int, kGridColumns>;

// Ids no element has, as a damaged file may hold them: each of them must
// read as an empty cell. 27, 28, 39 and 40 are what a link added to 1, 2, 13
// and 14 would give; the rest are the edges of a 16-bit id and its negatives.
inline constexpr int kForeignIds[] = {27, 28, 39, 40, 100, INT16_MAX, -1, -13, -26, INT16_MIN};

// A rung that passes the checker: contact, eight wires, coil.
inline constexpr RowIds kRung = {kContactNo, kHorizontalWire, kHorizontalWire, kHorizontalWire, kHorizontalWire,
                                 kHorizontalWire,       kHorizontalWire, kHorizontalWire, kHorizontalWire, kOutputCoil};

inline void set_cell(Cell& cell, int id, const char* name = "", const char* parameter = "") {
    cell.id = static_cast<std::int16_t>(id);
    std::strncpy(cell.name, name, sizeof cell.name - 1);
    std::strncpy(cell.parameter, parameter, sizeof cell.parameter - 1);
}

inline Row* row_at(Row* head, int y) {
    Row* row = head;
    while (row != nullptr && row->row_number != y) row = row->next;
    return row;
}

inline void set_ids(Row* row, const RowIds& ids) {
    for (int x = 0; x < kGridColumns; ++x) row->cells[x].id = static_cast<std::int16_t>(ids[x]);
}

// An empty program of `rows` rows (at least the ten of a new program).
inline RowList make_program(int rows) {
    RowList head = empty_program();
    if (rows > kGridRows) {
        Grid empty;
        clear_grid(empty);
        grid_to_rows(head.get(), empty, rows - kGridRows);
    }
    return head;
}

// A program whose first rows hold the given ids, padded to ten empty rows.
inline RowList make_program(const std::vector<RowIds>& rows) {
    RowList head = make_program(static_cast<int>(rows.size()));
    Row* row = head.get();
    for (const RowIds& ids : rows) {
        set_ids(row, ids);
        row = row->next;
    }
    return head;
}
