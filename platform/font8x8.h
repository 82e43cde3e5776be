// The built-in 8x8 text font: 256 glyphs in code page 437 order, generated at
// build time from a console font (tools/font8x8). Each glyph is 8 rows, top
// row first; bit 7 of a row is its leftmost pixel.
#pragma once

#include <cstdint>

namespace platform {

extern const std::uint8_t kFont8x8[256][8];

}  // namespace platform
