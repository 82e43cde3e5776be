// Latin text from the generated 8x16 glyph table, scaled like the Chinese text.
#include "console/latin_text.h"

#include <cstring>

#include "console/latin8x16.h"
#include "console/text_watch.h"
#include "platform/graphics.h"

namespace console {

namespace {

constexpr float kScales[4] = {0.7f, 0.8f, 1.0f, 1.5f};
constexpr int kGlyphWidth = 8;
constexpr int kGlyphRows = 16;
constexpr int kChineseAdvance = 15;

bool valid_style(int style) {
    return style >= 0 && style <= 3;
}

// Source line c lands on trunc(origin + c * scale + copy) for each copy, the
// rule of the Chinese text, so both stand on the same rows.
int scaled(int origin, int line, float scale, int copy) {
    return static_cast<int>(static_cast<long double>(origin) +
                            static_cast<long double>(line) * scale + copy);
}

int copies(float scale) {
    int n = 0;
    for (int m = 0; m < scale; ++m) n = m + 1;
    return n;
}

}  // namespace

void draw_latin_text(int x, int y, const char* s, int style, int color) {
    if (!valid_style(style)) return;
    report_drawn_text(s, TextFont::latin);
    const float scale = kScales[style];
    const int n = copies(scale);
    for (int i = 0; s[i] != '\0'; ++i) {
        // Keeps the table index in range; a skipped byte still leaves a blank cell, as i counts
        // it.
        if (s[i] < kFirstLatin || s[i] > kLastLatin) continue;
        const std::uint8_t* glyph = kLatin8x16[s[i] - kFirstLatin];
        for (int row = 0; row < kGlyphRows; ++row)
            for (int bit = 0; bit < kGlyphWidth; ++bit) {
                if ((glyph[row] & (0x80 >> bit)) == 0) continue;
                // Counted from the string's start: at 0.7 the second letter begins at 5 (5.6), the
                // third at 11 (11.2).
                const int column = i * kGlyphWidth + bit;
                for (int dy = 0; dy < n; ++dy)
                    for (int dx = 0; dx < n; ++dx)
                        putpixel(scaled(x, column, scale, dx), scaled(y, row, scale, dy), color);
            }
    }
}

int latin_text_width(const char* s, int style) {
    if (!valid_style(style)) return 0;
    const int columns = kGlyphWidth * static_cast<int>(std::strlen(s));
    // Column -1 would truncate to 0 at 0.7 and make an empty string 1 wide.
    if (columns == 0) return 0;
    const float scale = kScales[style];
    return scaled(0, columns - 1, scale, copies(scale) - 1) + 1;
}

int chinese_text_width(int chars, int style) {
    if (!valid_style(style) || chars <= 0) return 0;
    const float scale = kScales[style];
    // The advance stays unscaled: two characters at 1.5 take 15 + 23 + 1 = 39.
    return kChineseAdvance * (chars - 1) + scaled(0, kGlyphRows - 1, scale, copies(scale) - 1) + 1;
}

}  // namespace console
