// A tiny program on the window front end, for the smoke test and the idle
// benchmark: a blue screen in a white frame, polled the way the editor
// polls. A left press paints a yellow pixel where it happened and is
// reported on stdout; every key byte read is reported too.
#include <cstdio>

#include "platform/frontend_window.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace {

platform::MouseRegisters driver(int ax, int bx = 0) {
    platform::MouseRegisters regs{static_cast<std::int16_t>(ax), static_cast<std::int16_t>(bx), 0,
                                  0};
    platform::mouse_interrupt(regs);
    return regs;
}

}  // namespace

int main() {
    platform::install_front_end(platform::window::kFrontEnd);
    // Titled like the editor, the window the scripts look for.
    platform::set_picture_title("QV/TAL-C");
    int graphdriver = DETECT, graphmode = 0;
    initgraph(&graphdriver, &graphmode, "");
    if (graphresult() != grOk) {
        std::fputs("window_probe: no display to open a window on\n", stderr);
        return 2;
    }
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, getmaxx(), getmaxy());
    setcolor(WHITE);
    rectangle(0, 0, getmaxx(), getmaxy());
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        if (driver(5, 0).bx > 0) {
            const platform::MouseRegisters at = driver(3);
            putpixel(at.cx, at.dx, YELLOW);
            std::printf("press %d %d\n", at.cx, at.dx);
        }
        while (!platform::keyboard_empty()) std::printf("key %d\n", getch());
        std::fflush(stdout);
    }
}
