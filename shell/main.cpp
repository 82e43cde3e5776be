// The editor: `ladder [FILE]`. The welcome screen, editing, and the end
// through the close button or the File menu's exit.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <variant>

#include "console/chinese_text.h"
#include "model/text_escape.h"
#include "platform/front_end.h"
#include "platform/frontend_window.h"
#include "shell/editor_exit.h"
#include "shell/language.h"
#include "shell/main_loop.h"
#include "shell/served_run.h"
#include "shell/start_screens.h"
#include "shell/unsaved_changes.h"

namespace {

// Ends in its own newline, so the messages that append it through %s add none.
constexpr const char* kUsage = "usage: ladder [--lang en|zh] [--serve [ADDRESS]] [FILE]\n";
// Goes through the same parser as a typed ADDRESS and must stay parseable: std::get in main throws
// on any other result.
constexpr const char* kServeAddress = "127.0.0.1:5020";

void print_help() {
    // The adjacent literals join into one format string whose only conversion takes kUsage; a
    // literal percent sign added to this text must be doubled.
    std::printf(
        "%s"
        "The ladder-diagram editor of a small programmable controller, in a window.\n"
        "FILE, when given, is opened at start and is the file Save writes; a FILE\n"
        "that does not exist yet is created by the first Save.\n"
        "The screens are in English when the locale (LC_ALL, then LC_MESSAGES, then\n"
        "LANG) names English (en...), in Chinese otherwise.\n"
        "\n"
        "      --lang en|zh     draw the screens in English or in Chinese, whatever the locale\n"
        "      --serve [ADDRESS]  serve run mode's run over Modbus TCP on ADDRESS, HOST:PORT\n"
        "                       (127.0.0.1:5020 when left out), as ladder-cli serve does\n"
        "  -h, --help           print this help and exit\n"
        "      --version        print the version and exit\n",
        kUsage);
}

}  // namespace

// Exit status 2 means a command line error, 1 a failed font choice or listen. Words are handled
// left to right, so --help after a wrong option is never reached.
int main(int argc, char** argv) {
    platform::install_front_end(platform::window::kFrontEnd);
    const char* file = nullptr;
    std::optional<shell::Language> chosen_language;
    std::optional<controller::ListenAddress> serve_on;
    // Once "--" has set this, each later word is taken as FILE, so `ladder -- -x` opens a file
    // named "-x".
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
        if (!options_ended && std::strcmp(arg, "--lang") == 0) {
            // The bound is tested before ++i consumes the value, so a trailing --lang gets the
            // same error as an unknown name. When repeated, the last --lang wins.
            chosen_language = i + 1 < argc ? shell::language_named(argv[++i]) : std::nullopt;
            if (!chosen_language) {
                std::fprintf(stderr, "ladder: --lang takes en or zh\n%s", kUsage);
                return 2;
            }
            continue;
        }
        if (!options_ended && std::strcmp(arg, "--serve") == 0) {
            // An ADDRESS follows when the next word is one.
            const auto next = controller::parse_listen_address(i + 1 < argc ? argv[i + 1] : "");
            const bool given = std::holds_alternative<controller::ListenAddress>(next);
            // Only a word that parsed is consumed; any other stays for the next pass, where it may
            // be an option or FILE.
            if (given) ++i;
            serve_on = std::get<controller::ListenAddress>(
                given ? next : controller::parse_listen_address(kServeAddress));
        } else if (!options_ended && std::strcmp(arg, "--") == 0) {
            options_ended = true;
        } else if (!options_ended && arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "ladder: unknown option '%s'\n%s",
                         model::escape_file_name(arg).c_str(), kUsage);
            return 2;
        } else if (file != nullptr) {
            std::fprintf(stderr, "ladder: one FILE at most\n%s", kUsage);
            return 2;
        } else {
            file = arg;
        }
    }
    // Waits for the whole command line, so --lang counts wherever it stands.
    shell::set_language(shell::starting_language(chosen_language));
    if (!console::choose_hzk16("ladder")) return 1;
    // The window title is UTF-8 ("NAME — ladder"); the desktop gets it in the
    // user's character set, which the system only knows once it is set.
    std::setlocale(LC_CTYPE, "");
    // Declared outside the if because the follower gets only a raw pointer: the object must
    // outlive the editor loop.
    std::unique_ptr<shell::ServedRun> served;
    if (serve_on) {
        served = shell::ServedRun::listen(*serve_on);
        if (!served) return 1;
        shell::set_run_follower(served.get());
    }
    // Closing the window from the desktop acts as the close button.
    platform::set_close_handler(shell::close_requested);
    shell::start_editor();
    shell::run_editor(file);
    shell::exit_editor();
}
