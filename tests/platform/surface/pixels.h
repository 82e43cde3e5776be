// Reading the surface back in the forms the surface tests compare.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace surface_test {

using Point = std::pair<int, int>;  // (x, y)

constexpr std::size_t kPixelCount = std::size_t{platform::kWidth} * platform::kHeight;

inline unsigned pixel_at(int x, int y) {
    return platform::surface_pixels()[y * platform::kWidth + x];
}

// Every pixel that is not 0.
inline std::set<Point> inked() {
    std::set<Point> points;
    for (int y = 0; y < platform::kHeight; ++y)
        for (int x = 0; x < platform::kWidth; ++x)
            if (pixel_at(x, y) != 0) points.insert({x, y});
    return points;
}

// A region as rows of text: '#' where a pixel is not 0, '.' where it is.
inline std::vector<std::string> picture(int left, int top, int width, int height) {
    std::vector<std::string> rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) row += pixel_at(x, y) != 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace surface_test
