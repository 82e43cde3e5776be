// LINK: the cell edit primitives.
//
// The Part lets the callers guarantee that (x, y) lies inside the grid; these
// functions check it anyway and do nothing (addtote: result 0) outside it,
// so that a wrong caller cannot write past the grid.
#include "model/LINK.h"

namespace {

bool inside(int x, int y) { return x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows; }

// The clipboard copy of a cell: whole, without the link of an id above 13.
WORKET without_link(const WORKET& cell) {
    WORKET copy = cell;
    const int id = element_id(cell.id);
    copy.id = static_cast<std::int16_t>(id > ID_LINK ? id - kLinkOffset : id);
    return copy;
}

}  // namespace

int addtote(Grid worket, int x, int y, WORKET cell) {
    if (!inside(x, y)) return 0;
    if (element_id(worket[kGridColumns - 1][y].id) != ID_EMPTY) return 0;
    for (int i = kGridColumns - 1; i > x; --i) worket[i][y] = worket[i - 1][y];
    worket[x][y] = cell;
    return 1;
}

void delfmte(Grid worket, int x, int y) {
    if (!inside(x, y)) return;
    WORKET& cell = worket[x][y];
    cell.id = element_id(cell.id) > ID_LINK ? ID_LINK : ID_EMPTY;
}

void cutfmte(Grid worket, int x, int y, WORKET& clipboard) {
    if (!inside(x, y)) return;
    clipboard = without_link(worket[x][y]);
    delfmte(worket, x, y);
}

void copyfmte(Grid worket, int x, int y, WORKET& clipboard) {
    if (!inside(x, y)) return;
    clipboard = without_link(worket[x][y]);
}

void modte(Grid worket, int x, int y, WORKET cell) {
    if (!inside(x, y)) return;
    worket[x][y] = cell;
}
