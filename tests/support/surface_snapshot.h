// The whole surface as its palette indices, row by row: one moment of the
// screen, to compare with another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace test_support {

inline std::vector<std::uint8_t> surface_snapshot() {
    const std::uint8_t* pixels = platform::surface_pixels();
    return {pixels, pixels + std::size_t{platform::kWidth} * platform::kHeight};
}

}  // namespace test_support
