#include "shell/run_draw.h"

#include <cstdio>

#include "platform/graphics.h"
#include "shell/REFLASH.h"
#include "shell/STBAR.h"

namespace {

void draw_cell(const Grid worket, int x, int y, bool on) {
    if (on) {
        Draw_Et_On(x, y, worket[x][y]);
    } else {
        Draw_Et(x, y, worket[x][y]);
    }
}

// Where the check writes "ERROR NUM".
void status_text(const char* text) {
    SB_clear();
    setcolor(BLACK);
    outtextxy(17, 461, text);
}

}  // namespace

void DrawRunGrid(const Grid worket, int tabley, const RunSession& session) {
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) draw_cell(worket, x, y, session.energized(tabley + y, x));
    }
}

// A name runs into the cell to its right, which the full redraw paints
// after it: so a row is redrawn from its first changed cell to column 9.
void DrawRunChanges(const Grid worket, int tabley, const RunSession& session,
                    bool drawn[kGridColumns][kGridRows]) {
    for (int y = 0; y < kGridRows; ++y) {
        int first = 0;
        while (first < kGridColumns && session.energized(tabley + y, first) == drawn[first][y]) ++first;
        for (int x = first; x < kGridColumns; ++x) {
            drawn[x][y] = session.energized(tabley + y, x);
            draw_cell(worket, x, y, drawn[x][y]);
        }
    }
}

void DrawRunStatus(const RunSession& session) {
    char text[80];
    std::snprintf(text, sizeof text, "%-5s scan %lld  t=%lldms   F5 edit  F6 %s", session.paused ? "PAUSE" : "RUN",
                  static_cast<long long>(session.state().scans),
                  static_cast<long long>(session.state().time_ms()),
                  session.paused ? "step  F7 run" : "pause");
    status_text(text);
}

void DrawRunNote(const char* text) {
    status_text(text);
}
