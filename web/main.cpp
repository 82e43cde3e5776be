// The editor in a web page: `ladder [FILE]` on the browser front end. The
// page passes FILE (Module.arguments) for ?open=NAME and for an uploaded
// file, and asks which file the program is saved under (Download) and
// whether it has unsaved changes.
#include <emscripten.h>
#include <sys/stat.h>

#include "console/chinese_text.h"
#include "platform/frontend_browser.h"
#include "shell/editor_exit.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"
#include "shell/unsaved_changes.h"

namespace {
model::Grid grid;
model::EditorState editor_state{};
}  // namespace

// The name Save writes under, relative to the working folder; "" before any.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_program_file() {
    return editor_state.filename;
}

// 1 while the program differs from its file: the page's leave-page guard,
// Upload, Open and Download ask first then.
extern "C" EMSCRIPTEN_KEEPALIVE int ladder_has_unsaved_changes() {
    return shell::has_unsaved_changes() ? 1 : 0;
}

int main(int argc, char** argv) {
    // The runtime starts with the file mode mask 0777, under which every file
    // the editor saves would get no permission at all and could not be
    // opened again: the mask a login gives instead.
    ::umask(022);
    platform::install_front_end(platform::browser::front_end);
    if (!console::choose_hzk16("ladder")) return 1;
    shell::start_editor();
    shell::run_editor_on(grid, &editor_state, argc > 1 ? argv[1] : nullptr);
    shell::exit_editor();
}
