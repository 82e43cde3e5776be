// start_picture FILE OUT.png [KEYS]: the editor started as `ladder FILE` on the
// scripted front end, the welcome panel passed with Enter, then the key
// bytes KEYS typed; its screen written as PNG when it next waits for the
// user. The browser test holds the page against it where no golden picture
// exists (the question a Ctrl+O asks about unsaved changes).
#include <cstdio>
#include <string>

#include "platform/scripted.h"
#include "tests/support/editor_session.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: start_picture FILE OUT.png [KEYS]\n", stderr);
        return 2;
    }
    platform::install_front_end(platform::scripted::kFrontEnd);
    bool written = false;
    scenario::EditorSession session;
    session.start_file = argv[1];
    scenario::Script script;
    script.type("\r");
    if (argc == 4) script.type(argv[3]);
    script.then([&] { written = platform::scripted::write_png(argv[2]); });
    session.run(script, scenario::Start::welcome_screen);
    return written ? 0 : 1;
}
