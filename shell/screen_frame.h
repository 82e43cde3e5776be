// The fixed parts of the screen.
#pragma once

namespace shell {

void draw_window();
void draw_title_bar();
void draw_close_button();
void draw_menu_bar();
void draw_palette();
void draw_palette_icon(int x, int y,
                       int id);  // palette icon id 0..13 with its button's top-left at (x, y)
void draw_edit_toolbar();
void draw_work_area();
void draw_welcome();

}  // namespace shell
