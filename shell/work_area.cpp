// WORK: the work area; a left click picks the cursor cell and shows it selected.
#include "shell/work_area.h"

#include <algorithm>

#include "console/mouse_cursor.h"
#include "shell/shortcuts.h"
#include "shell/cell_drawing.h"

namespace {

constexpr int kCellWidth = 60;
constexpr int kCellHeight = 35;

struct CellPos {
    int x, y;
};

// Column 0 starts 10 pixels right of the area's left edge, row 0 at its top.
// Division truncates toward zero, so the strip left of column 0 gives column
// 0; the strip right of column 9 would give column 10 and is held to 9.
CellPos cell_at(int px, int py, int lt, int tp) {
    return {std::min((px - lt - 10) / kCellWidth, kGridColumns - 1),
            std::min((py - tp) / kCellHeight, kGridRows - 1)};
}

}  // namespace

// The cursor keeps the pixels under it: it is hidden while the grid is redrawn,
// or it would later put back pixels of cells that are no longer there.
void SelectCell(int x, int y, Grid worket, PRO_STATUES* pro_sts) {
    pro_sts->cur_x = static_cast<std::int16_t>(x);
    pro_sts->cur_y = static_cast<std::int16_t>(y);
    pro_sts->workpre = 1;
    MouseGetXY();
    MouseOff();
    reflash(worket, pro_sts);
    Draw_Et_S(pro_sts->cur_x, pro_sts->cur_y, worket[pro_sts->cur_x][pro_sts->cur_y]);
    MouseShow();
}

std::int16_t InWork(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm, Grid worket,
                    PRO_STATUES* pro_sts) {
    std::int16_t px = 0, py = 0;
    MouseGetxy(&px, &py);
    while (lt < px && px < rt && tp < py && py < bm) {
        // The cell under the pointer as it was pressed.
        if (EditorClickIn(lt, rt, tp, bm, worket, pro_sts, &px, &py)) {
            const CellPos cell = cell_at(px, py, lt, tp);
            SelectCell(cell.x, cell.y, worket, pro_sts);
        }
        MouseGetxy(&px, &py);
    }
    return 0;
}
