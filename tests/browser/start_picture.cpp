// start_picture FILE OUT.png: the editor started as `ladder FILE` on the
// scripted front end, the welcome panel passed with Enter, its screen written
// as PNG when it first waits for the user. The browser test holds the page
// against it where no golden picture exists (a refused file's message).
#include <cstdio>

#include "platform/scripted.h"
#include "tests/support/editor_session.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: start_picture FILE OUT.png\n", stderr);
        return 2;
    }
    platform::install_front_end(platform::scripted::kFrontEnd);
    bool written = false;
    scenario::EditorSession session;
    session.start_file = argv[1];
    scenario::Script script;
    script.type("\r").then([&] { written = platform::scripted::write_png(argv[2]); });
    session.run(script, scenario::Start::welcome_screen);
    return written ? 0 : 1;
}
