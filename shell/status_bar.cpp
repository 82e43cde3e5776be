// The status bar along the bottom of the screen.
#include "shell/status_bar.h"

#include "platform/graphics.h"
#include "shell/text_drawing.h"

namespace shell {

// Sunken: dark grey above and left, white below and right.
void draw_status_bar() {
    const int maxx = getmaxx();
    const int maxy = getmaxy();
    setcolor(DARKGRAY);
    line(7, 455, maxx - 7, 455);
    line(7, 455, 7, maxy - 8);
    setcolor(WHITE);
    line(7, maxy - 8, maxx - 7, maxy - 8);
    line(maxx - 7, 455, maxx - 7, maxy - 8);
}

void clear_status() {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(9, 457, getmaxx() - 9, getmaxy() - 10);
}

void show_status(const text::Text& message) {
    draw_text(17, (getmaxy() - 463) / 2 + 449, message, 0, BLACK, getmaxx() - 26 - 17);
}

}  // namespace shell
