// Reading the surface back in the console tests.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/support/surface_snapshot.h"

namespace screen_probe {

using Pixel = std::pair<int, int>;  // x, y

inline void fill_screen(int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, getmaxx(), getmaxy());
}

// Every pixel a different colour from its neighbours, so a pixel put back in
// the wrong place shows.
inline void fill_pattern() {
    for (int y = 0; y < platform::kHeight; ++y)
        for (int x = 0; x < platform::kWidth; ++x) putpixel(x, y, (x + 3 * y) % 16);
}

// The pixels that differ from the background colour.
inline std::set<Pixel> ink(int background) {
    std::set<Pixel> found;
    for (int y = 0; y < platform::kHeight; ++y)
        for (int x = 0; x < platform::kWidth; ++x)
            if (static_cast<int>(getpixel(x, y)) != background) found.insert({x, y});
    return found;
}

}  // namespace screen_probe
