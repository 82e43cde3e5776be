// The editor: `ladder [FILE]`. The welcome screen, editing, and the end
// through the close button or the File menu's exit.
#include <clocale>
#include <cstdio>
#include <cstring>

#include "console/chinese_text.h"
#include "platform/front_end.h"
#include "platform/frontend_window.h"
#include "shell/editor_exit.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"
#include "shell/unsaved_changes.h"

namespace {

constexpr const char* kUsage = "usage: ladder [FILE]\n";

void print_help() {
    std::printf(
        "%s"
        "The ladder-diagram editor of a small programmable controller, in a window.\n"
        "FILE, when given, is opened at start and is the file Save writes; a FILE\n"
        "that does not exist yet is created by the first Save.\n"
        "\n"
        "  -h, --help     print this help and exit\n"
        "      --version  print the version and exit\n",
        kUsage);
}

}  // namespace

int main(int argc, char** argv) {
    platform::install_front_end(platform::window::front_end);
    const char* file = nullptr;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!options_ended && (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)) {
            print_help();
            return 0;
        }
        if (!options_ended && std::strcmp(arg, "--version") == 0) {
            std::printf("ladder %s\n", LADDER_VERSION);
            return 0;
        }
        if (!options_ended && std::strcmp(arg, "--") == 0) {
            options_ended = true;
        } else if (!options_ended && arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "ladder: unknown option '%s'\n%s", arg, kUsage);
            return 2;
        } else if (file != nullptr) {
            std::fprintf(stderr, "ladder: one FILE at most\n%s", kUsage);
            return 2;
        } else {
            file = arg;
        }
    }
    if (!console::choose_hzk16("ladder")) return 1;
    // The window title is UTF-8 ("NAME — ladder"); the desktop gets it in the
    // user's character set, which the system only knows once it is set.
    std::setlocale(LC_CTYPE, "");
    // Closing the window from the desktop acts as the close button.
    platform::set_close_handler(shell::close_requested);
    shell::start_editor();
    shell::run_editor(file);
    shell::exit_editor();
}
