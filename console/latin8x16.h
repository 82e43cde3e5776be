// The 8x16 Latin glyphs of the English texts: printable ASCII, generated at
// build time from GNU Unifont (tools/latin8x16). Each glyph is 16 rows, top
// row first; bit 7 of a row is its leftmost pixel.
#pragma once

#include <cstdint>

namespace console {

inline constexpr char kFirstLatin = ' ';
inline constexpr char kLastLatin = '~';
inline constexpr int kLatinGlyphs = kLastLatin - kFirstLatin + 1;

extern const std::uint8_t kLatin8x16[kLatinGlyphs][16];

}  // namespace console
