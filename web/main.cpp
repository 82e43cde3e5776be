// The editor in a web page: `ladder --lang en|zh [FILE]` on the browser front
// end. The page passes the language it chose and FILE (Module.arguments) for
// ?open=NAME and for an uploaded file, and asks which file the program is
// saved under (Download). The page fetches only the glyphs the editor draws
// (hzk16.subset); they become the font file hzk16 beside the program.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "console/chinese_text.h"
#include "console/font_subset.h"
#include "platform/frontend_browser.h"
#include "shell/editor_exit.h"
#include "shell/language.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"

namespace {
model::Grid grid;
shell::EditorState editor_state{};

// The font file beside the program, from the subset the page fetched there.
void expand_font_beside_program() {
    char program[4096];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return;
    const std::string path(program, static_cast<std::size_t>(length));
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    console::expand_font_subset(folder + "hzk16.subset", folder + "hzk16");
}
}  // namespace

// The name Save writes under, relative to the working folder; "" before any.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_program_file() {
    return editor_state.filename;
}

int main(int argc, char** argv) {
    // The runtime starts with the file mode mask 0777, under which every file
    // the editor saves would get no permission at all and could not be
    // opened again: the mask a login gives instead.
    ::umask(022);
    platform::install_front_end(platform::browser::kFrontEnd);
    int first_file = 1;
    if (argc > 2 && std::strcmp(argv[1], "--lang") == 0) {
        shell::set_language(shell::language_named(argv[2]).value_or(shell::Language::chinese));
        first_file = 3;
    }
    expand_font_beside_program();
    if (!console::choose_hzk16("ladder")) return 1;
    shell::start_editor();
    shell::run_editor_on(grid, &editor_state, argc > first_file ? argv[first_file] : nullptr);
    shell::exit_editor();
}
