// A program in which every row is a valid rung (contact X0, wires, coil Y0),
// so the checker walks it to its end.
#pragma once

#include <string>

#include "tests/support/program_builder.h"

inline model::RowList make_rung_program(int rows) {
    model::RowList head = make_program(rows);
    for (model::Row* row = head.get(); row != nullptr; row = row->next) {
        set_ids(row, kRung);
        set_cell(row->cells[0], model::kContactNo, "X0");
        set_cell(row->cells[9], model::kOutputCoil, "Y0");
    }
    return head;
}

// A program of rungs that all differ: row r is X(r % 378) and not
// X((7r + 1) % 378) driving M(r % 8256), so that no row's work can be left
// out by a compiler of the program as C, and no row waits for the one before.
// With `shapes_vary`, row r has r % 3 + 1 of its contacts (X(r), not
// X(7r + 1), X(3r + 2)), so that no two rows in turn have the same shape.
inline model::RowList make_distinct_program(int rows, bool shapes_vary = false) {
    model::RowList head = make_program(rows);
    int r = 0;
    for (model::Row* row = head.get(); row != nullptr; row = row->next, ++r) {
        set_ids(row, kRung);
        const int contacts = shapes_vary ? r % 3 + 1 : 2;
        const std::string first = "X" + std::to_string(r % 378);
        const std::string second = "X" + std::to_string((7 * r + 1) % 378);
        const std::string third = "X" + std::to_string((3 * r + 2) % 378);
        const std::string coil = "M" + std::to_string(r % 8256);
        set_cell(row->cells[0], model::kContactNo, first.c_str());
        if (contacts > 1) set_cell(row->cells[1], model::kContactNc, second.c_str());
        if (contacts > 2) set_cell(row->cells[2], model::kContactNo, third.c_str());
        set_cell(row->cells[9], model::kOutputCoil, coil.c_str());
    }
    return head;
}
