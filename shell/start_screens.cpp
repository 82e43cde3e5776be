// Graphics start, the welcome screen, the editing screen.
#include "shell/start_screens.h"

#include "console/screen_session.h"
#include "shell/screen_frame.h"
#include "shell/status_bar.h"
#include "shell/texts.h"
#include "shell/unsaved_changes.h"

namespace shell {

void start_editor() {
    console::start_graphics(window_title("", false).c_str());
    draw_welcome_screen();
    console::read_key();  // any key dismisses the welcome panel; which one does not matter
    draw_editing_screen();
}

void draw_welcome_screen() {
    draw_window();
    draw_title_bar();
    draw_menu_bar();
    draw_welcome();
    draw_status_bar();
}

void draw_editing_screen() {
    draw_window();
    draw_title_bar();
    draw_menu_bar();
    draw_palette();
    draw_edit_toolbar();
    draw_work_area();
    draw_status_bar();
}

}  // namespace shell
