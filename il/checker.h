// DEBUG: the program checker (fourteen layout rules) and the element search.
#pragma once

#include "model/program.h"

namespace il {

// Checks every row of editor_state->head; 0 when no rule is broken, else the
// number (1..14) of the first rule broken.
int check_program(const model::EditorState* editor_state);
// Base kind of an id (13 subtracted while above 12).
int TrueId(int id);
// The row above p in the list starting at h; null when p is h.
const model::Row* Last(const model::Row* p, const model::Row* h);
// Finds the first cell whose name equals `name`; on a hit sets cur_y 0,
// cur_x the column, top_row the row number and returns 1; else returns 0.
int find_element(model::EditorState* editor_state, const char* name);

}  // namespace il
