// Chinese text from the 16x16 GB2312 bitmap font file hzk16.
#pragma once

#include <cstdint>
#include <string>

namespace console {

// Draws the GB2312 string s with its first glyph's 16x16 cell at (x, y);
// style 0..3 scales by 0.7, 0.8, 1.0, 1.5. Always 0.
int draw_chinese_text(std::int16_t x, std::int16_t y, const char* s, std::int16_t style,
                      std::int16_t color);

// Where hzk16 is looked up: the current directory, then beside the
// executable, then in ../share/ladder/ from the executable's folder (an
// installed tree); the last place is returned when none has the file. Once
// use_hzk16 has chosen a file, that file.
std::string hzk16_path();

// The first place holding the font the build generates (its exact size, and
// the glyph of "一" a single stroke), or none, with why each place was
// refused: "hzk16 (not found), /usr/bin/hzk16 (100 bytes, not 261696)".
struct FontLookup {
    std::string path;      // empty when no place holds the font
    std::string refusals;  // every place refused before `path`, or all of them; names escaped
};
FontLookup look_up_hzk16();
// Makes hzk16_path, and so draw_chinese_text, use `path` from now on.
void use_hzk16(std::string path);
// look_up_hzk16, then use_hzk16 with what it found. Without a usable font
// every label would be blank: false then, with one line on stderr,
// "PROGRAM: no usable font file hzk16: " and the refusals.
bool choose_hzk16(const char* program);

}  // namespace console
