// Graphics start, the welcome screen and the editing screen.
#pragma once

namespace shell {

void start_editor();
void draw_welcome_screen();  // welcome screen: draw_window, draw_title_bar, draw_menu_bar,
                             // draw_welcome, draw_status_bar
void draw_editing_screen();  // editing screen: draw_window, draw_title_bar, draw_menu_bar,
                             // draw_palette, draw_edit_toolbar, draw_work_area, draw_status_bar

}  // namespace shell
