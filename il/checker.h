// The program checker (fourteen layout rules) and the element search.
#pragma once

#include <optional>
#include <string>

#include "model/program.h"

namespace il {

// The first rule a program breaks and the cell that breaks it (list row and
// column, from 0); rule 0 when none is broken.
struct BrokenRule {
    int rule = 0;
    int row = 0;
    int column = 0;
};
// Checks every row of the list, row by row, each from column 0 to 9.
BrokenRule find_broken_rule(const model::Row* head);
// The number (1..14) of the first rule the list from `head` breaks; 0 when
// none is broken.
int check_program(const model::Row* head);
// What rule 1..14 asks for, as one line ("a contact stands in column 9, the
// output column"); "" for any other number.
const char* rule_meaning(int rule);
// The line that follows "ERROR NUM: n": "row R column C: " and the meaning.
std::string where_and_why(const BrokenRule& broken);

// Where a cell is: its row number and column.
struct CellPlace {
    int row;
    int column;
};
// The first cell, row by row from the top, whose name equals `name`.
std::optional<CellPlace> find_element(const model::Row* head, const char* name);

}  // namespace il
