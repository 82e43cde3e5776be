// ONEND: the one way out of the editor.
#include "shell/editor_exit.h"

#include "console/screen_session.h"

void exit_editor() {
    close_graphics();
    end_program(0);
}
