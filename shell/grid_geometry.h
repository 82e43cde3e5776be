// Where the cells of the view grid are on the screen: one geometry for
// drawing them and for finding the cell under the pointer.
#pragma once

#include <algorithm>

#include "model/program.h"

namespace shell {

constexpr int kCellWidth = 60;
constexpr int kCellHeight = 35;
constexpr int kGridLeft = 20;  // left edge of column 0
constexpr int kGridTop = 100;  // top edge of row 0

struct GridCell {
    int column, row;
};

// The cell under a point of the work area. Division truncates toward zero,
// so the strip left of column 0 gives column 0; the strip right of column 9
// would give column 10 and is held to 9.
constexpr GridCell cell_under(int x, int y) {
    return {std::min((x - kGridLeft) / kCellWidth, model::kGridColumns - 1),
            std::min((y - kGridTop) / kCellHeight, model::kGridRows - 1)};
}

}  // namespace shell
