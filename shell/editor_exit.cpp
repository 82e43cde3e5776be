// The one way out of the editor.
#include "shell/editor_exit.h"

#include "console/screen_session.h"

namespace shell {

void exit_editor() {
    console::close_graphics();
    console::end_program(0);
}

}  // namespace shell
