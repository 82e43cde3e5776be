// The 640x480, 16-colour graphics surface, under the classic BGI names.
// Pixel rules chosen where the BGI leaves them open are written down in
// surface.h beside the surface itself.
#pragma once

#include <cstdint>

// The names below are the BGI's own, kept on purpose: this header stands for
// that graphics library, as the program called it.
// NOLINTBEGIN(readability-identifier-naming)

enum Colour {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
enum { DETECT = 0 };
enum { grOk = 0, grNotDetected = -2 };
enum LineStyle { SOLID_LINE = 0, DOTTED_LINE = 1 };
enum LineWidth { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum FillPattern { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum { DEFAULT_FONT = 0, HORIZ_DIR = 0 };
enum { COPY_PUT = 0 };

// Start and close. initgraph opens the front end's picture; graphresult
// tells whether that worked (grOk) or not (grNotDetected).
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
void closegraph();

int getmaxx();  // 639
int getmaxy();  // 479

void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void settextstyle(int font, int direction, int charsize);

void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void arc(int x, int y, int stangle, int endangle, int radius);
void outtextxy(int x, int y, const char* textstring);
void putpixel(int x, int y, int colour);
unsigned getpixel(int x, int y);

unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);
// NOLINTEND(readability-identifier-naming)
