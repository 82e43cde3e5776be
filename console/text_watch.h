// A watch on every string that becomes glyphs: the Chinese text, the Latin
// text and the platform's 8x8 font. Tests install one to see each text a
// screen draws; unset, drawing is as it always is.
#pragma once

namespace console {

enum class TextFont {
    chinese,  // draw_chinese_text: GB2312 bytes
    latin,    // draw_latin_text: printable ASCII in the 8x16 glyphs
    small,    // outtextxy: the 8x8 font
};

using TextWatch = void (*)(const char* text, TextFont font);

// From now on `watch` is called with each string before it is drawn;
// nullptr removes it.
void watch_drawn_text(TextWatch watch);

// The console's own drawing tells the watch, if one is set.
void report_drawn_text(const char* text, TextFont font);

}  // namespace console
