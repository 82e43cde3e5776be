// Small ladder programs for tests and benchmarks, built with the model's own
// list operations so that rows are owned the way the editor owns them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/program.h"

using RowIds = std::array<int, model::kGridColumns>;

// Ids no element has, as a damaged file may hold them: each of them must
// read as an empty cell. 27, 28, 39 and 40 are what a link added to 1, 2, 13
// and 14 would give; the rest are the edges of a 16-bit id and its negatives.
inline constexpr int kForeignIds[] = {27, 28, 39, 40, 100, INT16_MAX, -1, -13, -26, INT16_MIN};

// A rung that passes the checker: contact, eight wires, coil.
inline constexpr RowIds kRung = {
    model::kContactNo,      model::kHorizontalWire, model::kHorizontalWire, model::kHorizontalWire,
    model::kHorizontalWire, model::kHorizontalWire, model::kHorizontalWire, model::kHorizontalWire,
    model::kHorizontalWire, model::kOutputCoil};

inline void set_cell(model::Cell& cell, int id, const char* name = "", const char* parameter = "") {
    cell.id = static_cast<std::int16_t>(id);
    std::strncpy(cell.name, name, sizeof cell.name - 1);
    std::strncpy(cell.parameter, parameter, sizeof cell.parameter - 1);
}

inline model::Row* row_at(model::Row* head, int y) {
    model::Row* row = head;
    while (row != nullptr && row->row_number != y) row = row->next;
    return row;
}

inline void set_ids(model::Row* row, const RowIds& ids) {
    for (int x = 0; x < model::kGridColumns; ++x)
        row->cells[x].id = static_cast<std::int16_t>(ids[x]);
}

// An empty program of `rows` rows (at least the ten of a new program).
inline model::RowList make_program(int rows) {
    model::RowList head = model::empty_program();
    if (rows > model::kGridRows) {
        model::Grid empty;
        model::clear_grid(empty);
        model::grid_to_rows(head.get(), empty, rows - model::kGridRows);
    }
    return head;
}

// A program whose first rows hold the given ids, padded to ten empty rows.
inline model::RowList make_program(const std::vector<RowIds>& rows) {
    model::RowList head = make_program(static_cast<int>(rows.size()));
    model::Row* row = head.get();
    for (const RowIds& ids : rows) {
        set_ids(row, ids);
        row = row->next;
    }
    return head;
}
