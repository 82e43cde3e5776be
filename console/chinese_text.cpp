// GB2312 text drawn pixel by pixel from the 16x16 font file hzk16.
// Glyphs are read on demand, one seek and one 32-byte read each; the font is
// never held in memory, only the chosen font's file kept open.
#include "console/chinese_text.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "console/text_watch.h"
#include "model/text_escape.h"
#include "platform/graphics.h"

namespace console {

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
    return static_cast<long>(index) * kGlyphBytes;
}

bool read_glyph(std::FILE* font, long offset, unsigned char glyph[kGlyphBytes]) {
    return offset >= 0 && std::fseek(font, offset, SEEK_SET) == 0 &&
           std::fread(glyph, 1, kGlyphBytes, font) == kGlyphBytes;
}

// Screen positions of one glyph's source rows (or columns): for source line
// c and copy m, trunc(origin + c' + m) where c' sums the line's byte offset
// and bit offset times the single-precision factor in extended precision, as
// the drawing loop of the font always has; that fixes which lines merge.
// Computed once a glyph instead of once a pixel.
constexpr int kMaxCopies = 2;  // copies per source line: 1 up to scale 1, 2 at 1.5

struct Positions {
    int copies;
    int at[16][kMaxCopies];
};

Positions positions(int origin, float scale, bool split_bytes) {
    Positions p{};
    for (int m = 0; m < scale; ++m) p.copies = m + 1;
    for (int c = 0; c < 16; ++c)
        for (int m = 0; m < p.copies; ++m) {
            const int byte_offset = 8 * (c / 8);  // the first line of line c's byte
            const long double sum =
                split_bytes
                    ? static_cast<long double>(origin) +
                          static_cast<long double>(byte_offset) * scale +
                          static_cast<long double>(c % 8) * scale + m
                    : static_cast<long double>(origin) + static_cast<long double>(c) * scale + m;
            p.at[c][m] = static_cast<int>(sum);
        }
    return p;
}

void draw_glyph(const Positions& rows, const Positions& columns,
                const unsigned char glyph[kGlyphBytes], int color) {
    for (int i = 0; i < 16; ++i)
        for (int n = 0; n < rows.copies; ++n)
            for (int c = 0; c < 16; ++c)
                for (int m = 0; m < columns.copies; ++m)
                    if (glyph[2 * i + c / 8] & (0x80 >> (c % 8)))
                        putpixel(columns.at[c][m], rows.at[i][n], color);
}

std::string chosen_font;                // set by use_hzk16
std::FILE* chosen_font_file = nullptr;  // opened by its first text, closed by use_hzk16

// The font file one text is drawn from. The chosen font's stays open from
// its first text on: a screen draws dozens of texts, and opening the file
// again for each was a measurable share of drawing one. Without a choice the
// places are looked at anew for each text, which then opens the file for
// itself.
class FontFile {
  public:
    FontFile() : owned_(chosen_font.empty()) {
        if (owned_) {
            file_ = std::fopen(hzk16_path().c_str(), "rb");
        } else {
            if (chosen_font_file == nullptr)
                chosen_font_file = std::fopen(chosen_font.c_str(), "rb");
            file_ = chosen_font_file;
        }
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() {
        if (owned_ && file_ != nullptr) std::fclose(file_);
    }
    std::FILE* get() const { return file_; }

  private:
    bool owned_;
    std::FILE* file_ = nullptr;
};

const std::array<std::string, 3>& font_places() {
    // An installed tree keeps the font in share/ladder/ next to bin/; found
    // from the executable's folder, the tree works wherever it is moved.
    static const std::array<std::string, 3> kPlaces = {
        kFontName, executable_folder() + kFontName,
        executable_folder() + "../share/ladder/" + kFontName};
    return kPlaces;
}

// The font the generator writes: zones 1..87 of 94 glyphs.
constexpr long kFontBytes = 87L * 94 * kGlyphBytes;

// "一" (0xD2BB) is one horizontal stroke: 15 pixels of one row.
bool stroke_of_yi(const unsigned char glyph[kGlyphBytes]) {
    int rows_set = 0, pixels = 0;
    for (int row = 0; row < 16; ++row) {
        const unsigned char* pair = glyph + std::ptrdiff_t{2} * row;
        const int bits = std::popcount(static_cast<unsigned>(pair[0] << 8 | pair[1]));
        rows_set += bits != 0;
        pixels += bits;
    }
    return rows_set == 1 && pixels == 15;
}

// Why the file at `place` is not the font, or "" when it is.
std::string font_problem(const std::string& place) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(place, error);
    if (!std::filesystem::exists(status)) return "not found";
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    const auto size = std::filesystem::file_size(place, error);
    if (error) return error.message();
    if (static_cast<long>(size) != kFontBytes)
        return std::to_string(size) + " bytes, not " + std::to_string(kFontBytes);
    std::FILE* font = std::fopen(place.c_str(), "rb");
    if (font == nullptr) return std::strerror(errno);
    static constexpr unsigned char kYi[2] = {0xD2, 0xBB};
    unsigned char glyph[kGlyphBytes];
    const bool good = read_glyph(font, glyph_offset(kYi), glyph) && stroke_of_yi(glyph);
    std::fclose(font);
    return good ? "" : "not the generated font: wrong glyphs";
}

}  // namespace

std::string hzk16_path() {
    if (!chosen_font.empty()) return chosen_font;
    const std::array<std::string, 3>& places = font_places();
    std::error_code error;
    for (const std::string& place : places)
        if (std::filesystem::is_regular_file(place, error)) return place;
    return places.back();
}

FontLookup look_up_hzk16() {
    FontLookup lookup;
    for (const std::string& place : font_places()) {
        const std::string problem = font_problem(place);
        if (problem.empty()) {
            lookup.path = place;
            break;
        }
        if (!lookup.refusals.empty()) lookup.refusals += ", ";
        // A folder's name may hold bytes a terminal acts on.
        lookup.refusals.append(model::escape_file_name(place))
            .append(" (")
            .append(problem)
            .append(")");
    }
    return lookup;
}

void use_hzk16(std::string path) {
    if (chosen_font_file != nullptr) std::fclose(chosen_font_file);
    chosen_font_file = nullptr;
    chosen_font = std::move(path);
}

bool choose_hzk16(const char* program) {
    FontLookup font = look_up_hzk16();
    if (font.path.empty()) {
        std::fprintf(stderr, "%s: no usable font file hzk16: %s\n", program, font.refusals.c_str());
        return false;
    }
    use_hzk16(std::move(font.path));
    return true;
}

int draw_chinese_text(std::int16_t x, std::int16_t y, const char* s, std::int16_t style,
                      std::int16_t color) {
    float scale;
    if (!style_scale(style, &scale)) return 0;
    report_drawn_text(s, TextFont::chinese);
    const FontFile font;
    if (font.get() == nullptr) return 0;
    const Positions rows = positions(y, scale, false);
    const auto* text = reinterpret_cast<const unsigned char*>(s);
    // A lone last byte has no partner to address a glyph with; it ends the text.
    for (; text[0] != 0 && text[1] != 0; text += 2, x = static_cast<std::int16_t>(x + kAdvance)) {
        unsigned char glyph[kGlyphBytes];
        if (read_glyph(font.get(), glyph_offset(text), glyph))
            draw_glyph(rows, positions(x, scale, true), glyph, color);
    }
    return 0;
}

}  // namespace console
