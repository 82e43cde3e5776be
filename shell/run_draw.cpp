#include "shell/run_draw.h"

#include <cstdio>

#include "platform/graphics.h"
#include "shell/cell_drawing.h"
#include "shell/status_bar.h"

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

void DrawRunGrid(const Grid worket, int tabley, const RunSession& session, RunLooks drawn) {
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            drawn[x][y] = session.energized(tabley + y, x);
            draw_cell(worket, x, y, drawn[x][y]);
        }
    }
}

bool RunGridStale(int tabley, const RunSession& session, const RunLooks drawn) {
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            if (session.energized(tabley + y, x) != drawn[x][y]) return true;
        }
    }
    return false;
}

void DrawRunStatus(const RunSession& session) {
    char text[80];
    std::snprintf(text, sizeof text, "%-5s scan %lld  t=%lldms   F5 edit  F6 %s",
                  session.paused ? "PAUSE" : "RUN", static_cast<long long>(session.state().scans),
                  static_cast<long long>(session.state().time_ms()),
                  session.paused ? "step  F7 run" : "pause");
    status_text(text);
}

void DrawRunNote(const char* text) {
    status_text(text);
}
