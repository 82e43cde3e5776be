// The program checker (fourteen layout rules) and the element search.
#pragma once

#include <optional>

#include "model/program.h"

namespace il {

// Checks every row of the list from `head`; 0 when no rule is broken, else
// the number (1..14) of the first rule broken.
int check_program(const model::Row* head);

// Where a cell is: its row number and column.
struct CellPlace {
    int row;
    int column;
};
// The first cell, row by row from the top, whose name equals `name`.
std::optional<CellPlace> find_element(const model::Row* head, const char* name);

}  // namespace il
