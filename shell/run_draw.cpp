/*
 * Turns a RunSession's state into run mode's grid and status line. Each visible cell's look is
 * worked out afresh by look_of, which both the drawing and the staleness test use, so the two
 * cannot disagree about what a cell should show. The caller owns the array of drawn looks:
 * draw_run_grid fills it, and run_grid_stale compares against it without changing it.
 */
#include "shell/run_draw.h"

#include <cstdio>

#include "platform/graphics.h"
#include "shell/cell_drawing.h"
#include "shell/status_bar.h"
#include "shell/texts.h"

namespace shell {

namespace {

RunLook look_of(const model::Grid grid, int x, int y, int top_row, const RunSession& session) {
    RunLook look;
    look.energized = session.energized(top_row + y, x);
    // A force wins over the value text, so a forced timer coil in the last column shows its force,
    // not its time.
    if (const std::optional<bool> force = session.force_of(grid[x][y])) {
        look.forced = true;
        look.line = *force ? text::kForcedOn : text::kForcedOff;
    } else if (x == model::kGridColumns - 1) {
        look.line = session.output_value(top_row + y);
    }
    return look;
}

// Where the check writes "ERROR NUM".
void status_text(const char* text) {
    // Old text must go first, as outtextxy paints only the glyphs' own pixels.
    clear_status();
    setcolor(BLACK);
    outtextxy(17, 461, text);
}

}  // namespace

void draw_run_grid(const model::Grid grid, int top_row, const RunSession& session, RunLooks drawn) {
    for (int x = 0; x < model::kGridColumns; ++x) {
        for (int y = 0; y < model::kGridRows; ++y) {
            drawn[x][y] = look_of(grid, x, y, top_row, session);
            draw_running_cell(x, y, grid[x][y], drawn[x][y]);
        }
    }
}

bool run_grid_stale(const model::Grid grid, int top_row, const RunSession& session,
                    const RunLooks drawn) {
    for (int x = 0; x < model::kGridColumns; ++x) {
        for (int y = 0; y < model::kGridRows; ++y) {
            if (look_of(grid, x, y, top_row, session) != drawn[x][y]) return true;
        }
    }
    return false;
}

void draw_run_status(const RunSession& session) {
    char shown[80];
    std::snprintf(shown, sizeof shown, text::kRunStatus,
                  session.paused ? text::kPaused : text::kRunning,
                  static_cast<long long>(session.state().scans),
                  static_cast<long long>(session.state().time_ms()),
                  session.paused ? text::kPausedKeys : text::kRunningKeys);
    status_text(shown);
}

void draw_run_note(const char* text) {
    status_text(text);
}

}  // namespace shell
