// A program in which every row is a valid rung (contact X0, wires, coil Y0),
// so the checker walks it to its end.
#pragma once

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
