// DEBUG: the program checker (fourteen layout rules) and the element search.
#pragma once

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
// Checks every row of editor_state->head; 0 when no rule is broken, else the
// number (1..14) of the first rule broken.
int check_program(const model::EditorState* editor_state);
// What rule 1..14 asks for, as one line ("a contact stands in column 9, the
// output column"); "" for any other number.
const char* rule_meaning(int rule);
// The line that follows "ERROR NUM: n": "row R column C: " and the meaning.
std::string where_and_why(const BrokenRule& broken);
// Base kind of an id (13 subtracted while above 12).
int TrueId(int id);
// The row above p in the list starting at h; null when p is h.
const model::Row* Last(const model::Row* p, const model::Row* h);
// Finds the first cell whose name equals `name`; on a hit sets cur_y 0,
// cur_x the column, top_row the row number and returns 1; else returns 0.
int find_element(model::EditorState* editor_state, const char* name);

}  // namespace il
