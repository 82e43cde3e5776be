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

// Cells draw over their neighbours (a name runs into the next cell, side
// lines and links into the rows above and below), so any change redraws the
// grid in the order the edit mode draws it.
void DrawRunChanges(const Grid worket, int tabley, const RunSession& session,
                    bool drawn[kGridColumns][kGridRows]) {
    bool changed = false;
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const bool on = session.energized(tabley + y, x);
            changed = changed || on != drawn[x][y];
            drawn[x][y] = on;
        }
    }
    if (changed) DrawRunGrid(worket, tabley, session);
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
