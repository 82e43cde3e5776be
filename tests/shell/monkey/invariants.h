// What must hold of the editor's state after every event, whatever the user
// did: the row list numbered in order and within its 16-bit bound, the
// cursor and the view inside the grid and the list, every text field
// terminated, every cell holding an element id the editor knows.
#pragma once

#include <string>

#include "model/program.h"
#include "shell/editor_state.h"

namespace monkey {

// The first invariant that does not hold, described for a person; empty when
// all hold. Cells read from foreign files may hold any id; a session that
// opens only files it saved itself holds ids 0..26 everywhere.
std::string broken_invariant(const model::Grid grid, const shell::EditorState& editor_state);

}  // namespace monkey
