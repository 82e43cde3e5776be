// Every text of the catalogue (shell/texts.h) reaches the screen here, in the
// language of shell/language.h: Chinese as the design draws it, English in
// the same place and colour, in the Latin glyphs scaled by the same style.
#pragma once

#include "shell/texts.h"

namespace shell {

// The text with its first glyph's top-left corner at (x, y). An English text
// must fit `room` pixels from x, the space its Chinese text has there.
void draw_text(int x, int y, const text::Text& t, int style, int color, int room);

// A text centred in a box: Chinese at x as the design draws it, English
// centred on column `centre`, within `room` pixels.
void draw_centred_text(int x, int centre, int y, const text::Text& t, int style, int color,
                       int room);

// Whether the English text fits `room` pixels at `style`.
bool english_fits(const text::Text& t, int style, int room);

}  // namespace shell
