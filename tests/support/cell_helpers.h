// Small helpers shared by the LINK tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "model/program.h"

namespace link_test {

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

}  // namespace link_test
