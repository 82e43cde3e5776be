// HANZI: Chinese text from the 16x16 GB2312 bitmap font file hzk16.
#pragma once

#include <cstdint>
#include <string>

// Draws the GB2312 string s with its first glyph's 16x16 cell at (x, y);
// style 0..3 scales by 0.7, 0.8, 1.0, 1.5. Always 0.
int outhzxy(std::int16_t x, std::int16_t y, const char* s, std::int16_t style, std::int16_t color);

// Where hzk16 is looked up: the current directory, then beside the
// executable, then in ../share/ladder/ from the executable's folder (an
// installed tree); the last place is returned when none has the file.
std::string hzk16_path();
