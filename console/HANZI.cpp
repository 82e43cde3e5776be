// HANZI: GB2312 text drawn pixel by pixel from the 16x16 font file hzk16.
// Glyphs are read on demand, one seek and one 32-byte read each; the font is
// never held in memory.
#include "console/HANZI.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/graphics.h"

namespace {

constexpr const char* kFontName = "hzk16";
constexpr int kGlyphBytes = 32;
constexpr int kAdvance = 15;

// The folder of the running executable, with a trailing '/'; empty if unknown.
std::string executable_folder() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    const std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

// The scale of both directions; false for a style that has none.
bool style_scale(std::int16_t style, float* scale) {
    static constexpr float kScales[4] = {0.7f, 0.8f, 1.0f, 1.5f};
    if (style < 0 || style > 3) return false;
    *scale = kScales[style];
    return true;
}

// Byte offset of the glyph of the two bytes at s; negative for bytes below
// the first zone or position, which the seek then refuses.
long glyph_offset(const unsigned char* s) {
    const std::uint8_t qh = static_cast<std::uint8_t>(s[0] - 0xA0);
    const std::uint8_t wh = static_cast<std::uint8_t>(s[1] - 0xA0);
    const std::int16_t index = static_cast<std::int16_t>((qh - 1) * 94 + (wh - 1));
    return static_cast<std::int32_t>(index) * kGlyphBytes;
}

bool read_glyph(std::FILE* font, long offset, unsigned char glyph[kGlyphBytes]) {
    return offset >= 0 && std::fseek(font, offset, SEEK_SET) == 0 &&
           std::fread(glyph, 1, kGlyphBytes, font) == kGlyphBytes;
}

// The positions are summed in extended precision from the single-precision
// factor and then cut toward zero: that fixes which source columns merge.
void draw_glyph(int x, int y, const unsigned char glyph[kGlyphBytes], float ROW, float COL,
                int color) {
    for (int i = 0; i < 16; ++i)
        for (int n = 0; n < ROW; ++n)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 8; ++k)
                    for (int m = 0; m < COL; ++m)
                        if (glyph[2 * i + j] & (0x80 >> k)) {
                            const long double X = static_cast<long double>(x) +
                                                  static_cast<long double>(8 * j) * COL +
                                                  static_cast<long double>(k) * COL + m;
                            const long double Y =
                                static_cast<long double>(y) + static_cast<long double>(i) * ROW + n;
                            putpixel(static_cast<int>(X), static_cast<int>(Y), color);
                        }
}

}  // namespace

std::string hzk16_path() {
    std::error_code error;
    if (std::filesystem::is_regular_file(kFontName, error)) return kFontName;
    static const std::string beside_executable = executable_folder() + kFontName;
    if (std::filesystem::is_regular_file(beside_executable, error)) return beside_executable;
    // An installed tree keeps the font in share/ladder/ next to bin/; found
    // from the executable's folder, the tree works wherever it is moved.
    static const std::string installed = executable_folder() + "../share/ladder/" + kFontName;
    return installed;
}

int outhzxy(std::int16_t x, std::int16_t y, const char* s, std::int16_t style, std::int16_t color) {
    float scale;
    if (!style_scale(style, &scale)) return 0;
    std::FILE* font = std::fopen(hzk16_path().c_str(), "rb");
    if (font == nullptr) return 0;
    const auto* text = reinterpret_cast<const unsigned char*>(s);
    // A lone last byte has no partner to address a glyph with; it ends the text.
    for (; text[0] != 0 && text[1] != 0; text += 2, x = static_cast<std::int16_t>(x + kAdvance)) {
        unsigned char glyph[kGlyphBytes];
        if (read_glyph(font, glyph_offset(text), glyph)) draw_glyph(x, y, glyph, scale, scale, color);
    }
    std::fclose(font);
    return 0;
}
