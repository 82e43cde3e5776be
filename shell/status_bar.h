// The status bar.
#pragma once

namespace shell {

void draw_status_bar();             // the sunken frame
void clear_status();                // empties its inside
void show_status(const char* str);  // writes GB2312 text into it (without clearing)

}  // namespace shell
