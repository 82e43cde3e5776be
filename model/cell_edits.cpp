// The cell edit primitives.
//
// The callers guarantee that (x, y) lies inside the grid. A checked build
// stops on a cell outside it; a release build does nothing there (insert_cell:
// result 0), so that a wrong caller cannot write past the grid.
#include "model/expect.h"
#include "model/program.h"

namespace model {

namespace {

// Whether the cell an edit was given is in the grid, as it is expected to be.
bool inside(int x, int y) {
    const bool in_grid = x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows;
    LADDER_EXPECT(in_grid);
    return in_grid;
}

// The clipboard copy of a cell: whole, without the link of an id above 13.
Cell without_link(const Cell& cell) {
    Cell copy = cell;
    const int id = element_id(cell.id);
    copy.id = static_cast<std::int16_t>(id > kVerticalLink ? id - kLinkOffset : id);
    return copy;
}

}  // namespace

int insert_cell(Grid grid, int x, int y, Cell cell) {
    if (!inside(x, y)) return 0;
    if (element_id(grid[kOutputColumn][y].id) != kEmptyCell) return 0;
    for (int i = kOutputColumn; i > x; --i) grid[i][y] = grid[i - 1][y];
    grid[x][y] = cell;
    return 1;
}

void delete_cell(Grid grid, int x, int y) {
    if (!inside(x, y)) return;
    Cell& cell = grid[x][y];
    cell.id = element_id(cell.id) > kVerticalLink ? kVerticalLink : kEmptyCell;
}

void cut_cell(Grid grid, int x, int y, Cell& clipboard) {
    if (!inside(x, y)) return;
    clipboard = without_link(grid[x][y]);
    delete_cell(grid, x, y);
}

void copy_cell(Grid grid, int x, int y, Cell& clipboard) {
    if (!inside(x, y)) return;
    clipboard = without_link(grid[x][y]);
}

void replace_cell(Grid grid, int x, int y, Cell cell) {
    if (!inside(x, y)) return;
    grid[x][y] = cell;
}

}  // namespace model
