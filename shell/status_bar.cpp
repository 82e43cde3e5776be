// The status bar along the bottom of the screen.
#include "shell/status_bar.h"

#include "console/chinese_text.h"
#include "platform/graphics.h"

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

void show_status(const char* str) {
    console::draw_chinese_text(17, (getmaxy() - 463) / 2 + 449, str, 0, BLACK);
}

}  // namespace shell
