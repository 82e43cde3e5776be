// Small ladder programs for tests and benchmarks, built with the model's own
// list operations so that rows are owned the way the editor owns them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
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

// ------------------------------------------------------------ cells and lists

inline model::Cell cell(int id, const char* name = "", const char* parameter = "") {
    model::Cell c{};
    c.id = static_cast<std::int16_t>(id);
    std::strncpy(c.name, name, sizeof c.name - 1);
    std::strncpy(c.parameter, parameter, sizeof c.parameter - 1);
    return c;
}

inline bool same_cell(const model::Cell& a, const model::Cell& b) {
    return a.id == b.id && std::strcmp(a.name, b.name) == 0 &&
           std::strcmp(a.parameter, b.parameter) == 0 &&
           std::strcmp(a.spare_text, b.spare_text) == 0;
}

inline bool is_empty_cell(const model::Cell& c) {
    return c.id == 0 && c.name[0] == 0 && c.parameter[0] == 0 && c.spare_text[0] == 0;
}

// The rows of a list as a vector of pointers, in list order.
inline std::vector<const model::Row*> rows_of(const model::Row* head) {
    std::vector<const model::Row*> rows;
    for (const model::Row* r = head; r != nullptr; r = r->next) rows.push_back(r);
    return rows;
}

// A grid whose cell (x, y) holds id 1 + (x + 10 y) % 26 and name "Cxy".
inline void fill_pattern(model::Grid g, int salt = 0) {
    for (int x = 0; x < model::kGridColumns; ++x) {
        for (int y = 0; y < model::kGridRows; ++y) {
            std::string name =
                "C" + std::to_string(x) + std::to_string(y) + "_" + std::to_string(salt % 100);
            g[x][y] = cell(1 + (x + 10 * y + salt) % 26, name.c_str(), "K5");
        }
    }
}

// A list of `rows` rows (rows >= 1) whose row k, cell x, holds id 1 + (x+k) % 26
// and name "R<k>".
inline model::RowList make_list(int rows) {
    model::RowList list(new model::Row{});
    model::Row* last = list.get();
    for (int k = 1; k < rows; ++k) {
        last->next = new model::Row{};
        last->next->row_number = static_cast<std::int16_t>(k);
        last = last->next;
    }
    for (model::Row* row = list.get(); row != nullptr; row = row->next) {
        for (int x = 0; x < model::kGridColumns; ++x) {
            std::string name = "R" + std::to_string(row->row_number);
            row->cells[x] = cell(1 + (x + row->row_number) % 26, name.c_str(), x % 2 ? "K10" : "");
        }
    }
    return list;
}
