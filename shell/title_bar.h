// The title bar's area handler with the close button.
#pragma once

#include "shell/editor_state.h"

namespace shell {

std::int16_t title_bar_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                            std::int16_t bottom, model::Grid grid, EditorState* editor_state);

}  // namespace shell
