// The status bar.
#pragma once

#include "shell/texts.h"

namespace shell {

void draw_status_bar();                       // the sunken frame
void clear_status();                          // empties its inside
void show_status(const text::Text& message);  // writes a text into it (without clearing)

}  // namespace shell
