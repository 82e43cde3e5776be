// The adapter to the graphics surface and the keyboard.
#include "console/screen_session.h"

#include <cstdio>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace console {

void start_graphics(const char* title) {
    // The title is set before initgraph, so the picture already carries it when it opens.
    platform::set_picture_title(title);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    // graphresult tells how initgraph went, so it is asked before anything draws. Without a
    // picture the program ends here and start_graphics does not return.
    if (graphresult() != grOk) {
        std::fputs(
            "ladder: cannot open the 640x480 picture: no display found "
            "(start the editor in a desktop session)\n",
            stderr);
        platform::end_program(1);
    }
}

void close_graphics() {
    closegraph();
}

void set_title(const char* title) {
    platform::set_picture_title(title);
}

void run_before_each_wait(void (*hook)()) {
    platform::set_wait_hook(hook);
}

void end_program(int status) {
    platform::end_program(status);
}

int read_key() {
    return getch();
}

int read_key_now() {
    // The empty check comes first because getch would wait for a key. Key bytes are 0 or more, so
    // -1 cannot be mistaken for one.
    return platform::keyboard_empty() ? -1 : getch();
}

std::int64_t clock_ms() {
    return platform::clock_ms();
}

void wake_at(std::int64_t ms) {
    platform::wake_at(ms);
}

}  // namespace console
