// LINK: the cell edit primitives.
//
// The callers guarantee that (x, y) lies inside the grid. A checked build
// stops on a cell outside it; a release build does nothing there (addtote:
// result 0), so that a wrong caller cannot write past the grid.
#include "model/program.h"
#include "model/expect.h"

namespace {

// Whether the cell an edit was given is in the grid, as it is expected to be.
bool inside(int x, int y) {
    const bool in_grid = x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows;
    LADDER_EXPECT(in_grid);
    return in_grid;
}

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
