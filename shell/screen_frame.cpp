// The parts of the screen that do not depend on the ladder program.
// Every routine paints straight onto the surface and keeps no state; lines are
// solid and one pixel wide and text is unmagnified unless a routine says so.
#include "shell/screen_frame.h"

#include <array>
#include <initializer_list>

#include "platform/graphics.h"
#include "shell/grid_geometry.h"
#include "shell/text_drawing.h"
#include "shell/texts.h"

namespace shell {

namespace {

// A label of a bar, and the room its English text has up to the next one.
struct Label {
    int x;
    int room;
    const text::Text& text;
};

// One character of a palette icon, relative to its button's top-left corner.
struct IconChar {
    const char* glyph;
    int dx, dy;
};

// Characters drawn a few pixels apart merge into one symbol: box pieces
// (0xB4, 0xC3, 0xC0, 0xD9, 0xB3), arrows (0x18, 0x19) and ASCII.
const std::array<std::initializer_list<IconChar>, 14> kIcons{{
    {{"\xB4", 9, 4}, {"\xC3", 12, 4}},
    {{"\xC0", 5, 4}, {"\xB3", 9, 4}, {"\xB3", 12, 4}, {"\xD9", 16, 4}},
    {{"\xB4", 9, 4}, {"/", 12, 3}, {"/", 11, 4}, {"\xC3", 13, 4}},
    {{"\xC0", 5, 4}, {"\xB3", 9, 4}, {"/", 11, 4}, {"\xB3", 12, 4}, {"\xD9", 16, 4}},
    {{"\xB4", 6, 4}, {"\x18", 11, 4}, {"\xC3", 14, 4}},
    {{"\xC0", 3, 4}, {"\xB3", 7, 4}, {"\x18", 12, 4}, {"\xB3", 15, 4}, {"\xD9", 19, 4}},
    {{"\xB4", 6, 4}, {"\x19", 11, 4}, {"\xC3", 14, 4}},
    {{"\xC0", 3, 4}, {"\xB3", 7, 4}, {"\x19", 12, 4}, {"\xB3", 15, 4}, {"\xD9", 19, 4}},
    {{"-", 4, 4}, {"(", 7, 4}, {")", 14, 4}, {"-", 17, 4}},
    {{"-", 4, 4}, {"[", 7, 4}, {"]", 14, 4}, {"-", 17, 4}},
    {{"-", 8, 4}, {"-", 12, 4}},
    {{"-", 8, 4}, {"-", 11, 4}, {"/", 11, 4}, {"-", 14, 4}},
    {{"\x7C", 11, 4}, {"\x7C", 11, 6}},
    {{"\x7C", 1, 5}, {"\x7C", 1, 3}, {text::kDeleteIcon, 6, 4}},
}};

constexpr int kPaletteButtons = 14;
constexpr int kPaletteLeft = 7;
constexpr int kPaletteStep = 35;
constexpr int kPaletteTop = 48;

// A palette button's frame: black outline, dark-grey shadow, white light.
// Its face stays the light grey of the window body.
void draw_palette_button(int left) {
    setcolor(BLACK);
    line(left, 48, left + 29, 48);
    line(left, 63, left + 27, 63);
    line(left, 48, left, 63);
    line(left + 29, 48, left + 29, 63);
    setcolor(DARKGRAY);
    line(left + 1, 62, left + 28, 62);
    line(left + 28, 50, left + 28, 63);
    setcolor(WHITE);
    line(left + 1, 49, left + 27, 49);
    line(left + 1, 50, left + 1, 61);
}

}  // namespace

void draw_window() {
    const int maxx = getmaxx();
    const int maxy = getmaxy();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(2, 2, maxx - 2, maxy - 2);
    setcolor(WHITE);
    line(3, 3, maxx - 4, 3);
    line(3, 3, 3, maxy - 4);
    setcolor(DARKGRAY);
    line(maxx - 3, 3, maxx - 3, maxy - 3);
    line(4, maxy - 3, maxx - 4, maxy - 3);
    line(maxx - 2, 2, maxx - 2, maxy - 2);
    line(3, maxy - 2, maxx - 3, maxy - 2);
}

void draw_title_bar() {
    setfillstyle(SOLID_FILL, BLUE);
    bar(7, 7, getmaxx() - 6, 22);
    setcolor(YELLOW);
    outtextxy(10, 12, text::kTitle);
    draw_close_button();
}

// Its outer lines lie on the rectangle x maxx-20..maxx-8, y 8..20, the one in
// which a click ends the program.
void draw_close_button() {
    const int maxx = getmaxx();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(maxx - 19, 9, maxx - 9, 19);
    setcolor(WHITE);
    line(maxx - 20, 8, maxx - 8, 8);
    line(maxx - 20, 8, maxx - 20, 20);
    setcolor(DARKGRAY);
    line(maxx - 20, 20, maxx - 8, 20);
    line(maxx - 8, 8, maxx - 8, 20);
    setcolor(BLACK);
    outtextxy(maxx - 17, 11, text::kCloseMark);
}

void draw_menu_bar() {
    static const Label kLabels[] = {{10, 36, text::kFile},  {50, 36, text::kEdit},
                                    {90, 36, text::kTools}, {130, 36, text::kFind},
                                    {170, 36, text::kView}, {210, 30, text::kHelp}};
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(5, 25, 240, 42);
    for (const Label& label : kLabels) draw_text(label.x, 27, label.text, 1, BLACK, label.room);
    setcolor(DARKGRAY);
    line(7, 43, getmaxx() - 7, 43);
}

void draw_palette() {
    for (int i = 0; i < kPaletteButtons; ++i) draw_palette_button(kPaletteLeft + kPaletteStep * i);
    setcolor(WHITE);
    line(7, 68, getmaxx() - 7, 68);
    for (int i = 0; i < kPaletteButtons; ++i)
        draw_palette_icon(kPaletteLeft + kPaletteStep * i, kPaletteTop, i);
}

// The style and colour are selected even for an id without an icon.
void draw_palette_icon(int x, int y, int id) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(BLACK);
    if (id < 0 || id >= kPaletteButtons) return;
    for (const IconChar& c : kIcons[static_cast<std::size_t>(id)])
        outtextxy(x + c.dx, y + c.dy, c.glyph);
}

void draw_edit_toolbar() {
    static const Label kLabels[] = {
        {10, 31, text::kInsert},    {45, 31, text::kCut},     {80, 31, text::kCopy},
        {115, 31, text::kPaste},    {150, 31, text::kDelete}, {460, 46, text::kPreviousPage},
        {510, 56, text::kNextPage}, {570, 31, text::kUp},     {605, 27, text::kDown}};
    for (const Label& label : kLabels) draw_text(label.x, 73, label.text, 0, BLACK, label.room);
    const int maxx = getmaxx();
    setcolor(WHITE);
    line(7, 87, maxx - 7, 87);
    setcolor(DARKGRAY);
    line(7, 90, maxx - 7, 90);
}

// The grid lines come after the rails, so the inner rail columns (x 20 and
// maxx-20) turn light grey where a row line crosses them.
void draw_work_area() {
    const int maxx = getmaxx();
    setfillstyle(SOLID_FILL, WHITE);
    bar(10, 100, maxx - 10, 450);
    setcolor(DARKGRAY);
    line(10, 99, maxx - 10, 99);
    line(10, 451, maxx - 10, 451);
    setcolor(BLACK);
    for (int x : {20, 19, maxx - 20, maxx - 19}) line(x, 100, x, 450);
    setcolor(LIGHTGRAY);
    for (int i = 1; i < model::kGridColumns; ++i) {
        const int x = kGridLeft + kCellWidth * i;
        line(x, kGridTop, x, 450);
    }
    for (int i = 1; i < model::kGridRows; ++i) {
        const int y = kGridTop + kCellHeight * i;
        line(kGridLeft, y, maxx - kGridLeft, y);
    }
}

void draw_welcome() {
    const int maxx = getmaxx();
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(7, 50, maxx - 7, 450);
    setcolor(BLACK);
    line(7, 50, maxx - 7, 50);
    line(7, 450, maxx - 7, 450);

    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(WHITE);
    rectangle(150, 100, 500, 350);
    setcolor(LIGHTGRAY);
    rectangle(155, 105, 495, 345);
    // The green face covers the inner half of the thick light-grey outline.
    setfillstyle(SOLID_FILL, GREEN);
    bar(155, 105, 495, 345);

    setcolor(YELLOW);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 9);
    outtextxy(170, 120, text::kLogoQv);
    setcolor(LIGHTGREEN);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    outtextxy(300, 140, text::kLogoTal);
    draw_text(300, 230, text::kWelcome, 2, WHITE, 190);
    draw_text(280, 270, text::kPressAnyKey, 1, WHITE, 210);

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

}  // namespace shell
