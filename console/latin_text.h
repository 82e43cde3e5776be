// Latin text in the 8x16 glyphs of latin8x16.h, drawn at the scales of the
// Chinese text's styles so that it takes the place of a Chinese text.
#pragma once

#include <cstdint>

namespace console {

// Draws the printable ASCII string s with the top-left corner of its first
// glyph at (x, y); style 0..3 scales by 0.7, 0.8, 1.0, 1.5 as
// draw_chinese_text does. The string is scaled as one strip of 8-pixel
// columns, so letters stay evenly spaced. Other bytes and styles draw nothing.
void draw_latin_text(int x, int y, const char* s, int style, int color);

// The width in pixels of what draw_latin_text draws for s at `style`.
int latin_text_width(const char* s, int style);

// The width in pixels of `chars` Chinese characters drawn at `style`: their
// 15-pixel advance and the last glyph's scaled 16 columns.
int chinese_text_width(int chars, int style);

}  // namespace console
