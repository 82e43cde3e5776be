// The raster behind graphics.h: 640x480 palette indices plus the current
// drawing state, and a change counter that tells front ends when to present.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Rgb {
    std::uint8_t r, g, b;
};
// The standard 16-colour palette.
extern const Rgb kPalette[16];

// Row-major palette indices, kWidth * kHeight of them.
const std::uint8_t* surface_pixels();
// Grows on every change of a pixel's value.
std::uint64_t surface_changes();
// Back to the state right after start: all pixels 0 and every setting at its default.
void surface_reset();

}  // namespace platform
