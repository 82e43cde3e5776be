// What the drawing tests look at: single pixels and the box around the
// pixels of one colour, on a surface started afresh for every test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/screen_session.h"
#include "platform/scripted.h"
#include "platform/surface.h"
#include "shell/texts.h"
#include "tests/support/surface_snapshot.h"

namespace probe {

struct Box {
    int left, top, right, bottom;  // edges included
    bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

inline int pixel(int x, int y) {
    return platform::surface_pixels()[y * platform::kWidth + x];
}

// The smallest box holding every pixel of `colour` inside `area`; none when
// the area holds no such pixel.
inline std::optional<Box> ink_box(int colour, Box area) {
    std::optional<Box> box;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            if (pixel(x, y) != colour) continue;
            if (!box) box = Box{x, y, x, y};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x);
            box->bottom = std::max(box->bottom, y);
        }
    return box;
}

inline bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Every test starts from a freshly started, black surface with default
// settings, and with no input pending.
class Screen : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::scripted::set_script({});
        platform::surface_reset();
        console::start_graphics(shell::text::kTitle);
    }
};

}  // namespace probe
