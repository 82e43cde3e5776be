// Writes the C++ source of the built-in 8x8 font table:
//
//   make_font8x8 MAIN.psf.gz EXTRA.psf.gz OUT.cpp
//
// Both fonts are gzip-compressed PSF1 console fonts with a Unicode table.
// Every code page 437 code point takes the glyph that MAIN's Unicode table
// lists for its Unicode character; the seven characters MAIN lacks take the
// nearest shape, as kSubstitutes says. Any code point left without a glyph
// stops the build.

#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Glyph = std::array<std::uint8_t, 8>;

struct PsfFont {
    std::vector<Glyph> glyphs;
    std::map<char32_t, std::size_t> glyph_of;  // Unicode character -> glyph index
};

std::vector<std::uint8_t> read_gzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[8192];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    gzclose(file);
    if (n < 0) throw std::runtime_error("cannot decompress " + path);
    return data;
}

// PSF1: bytes 36 04, mode, glyph height; then 256 glyphs (512 with mode bit
// 0) of one byte a row; with mode bit 1 the Unicode table follows: for each
// glyph, little-endian 16-bit characters ended by FFFF, where FFFE starts
// the glyph's character sequences (skipped: only single characters count).
PsfFont parse_psf1(const std::vector<std::uint8_t>& data, const std::string& path) {
    auto fail = [&](const char* why) { throw std::runtime_error(path + ": " + why); };
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) fail("not a PSF1 font");
    const unsigned mode = data[2];
    if (data[3] != 8) fail("glyphs are not 8 rows high");
    if (!(mode & 0x02)) fail("no Unicode table");

    PsfFont font;
    font.glyphs.resize(mode & 0x01 ? 512 : 256);
    std::size_t pos = 4;
    if (data.size() < pos + font.glyphs.size() * 8) fail("glyphs cut short");
    for (Glyph& glyph : font.glyphs) {
        std::copy_n(&data[pos], 8, glyph.begin());
        pos += 8;
    }
    for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
        bool in_sequences = false;
        for (;;) {
            if (pos + 2 > data.size()) fail("Unicode table cut short");
            const char32_t u = data[pos] | data[pos + 1] << 8;
            pos += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE)
                in_sequences = true;
            else if (!in_sequences)
                font.glyph_of.emplace(u, glyph);
        }
    }
    return font;
}

// iconv's IBM437 turns 0x00..0x1F and 0x7F into control characters; on screen
// the code page shows these instead (0x00 is blank).
constexpr std::u32string_view kLowGraphics = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t kGraphic7F = U'⌂';

std::array<char32_t, 256> cp437_to_unicode() {
    iconv_t cd = iconv_open("UTF-32LE", "IBM437");
    // NOLINTNEXTLINE(performance-no-int-to-ptr): (iconv_t)-1 is how iconv_open fails
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no IBM437");
    std::array<char32_t, 256> unicode{};
    for (int code = 0; code < 256; ++code) {
        char in = static_cast<char>(code);
        unsigned char out[4];
        char* in_pos = &in;
        char* out_pos = reinterpret_cast<char*>(out);
        std::size_t in_left = 1, out_left = sizeof out;
        if (iconv(cd, &in_pos, &in_left, &out_pos, &out_left) == static_cast<std::size_t>(-1) ||
            out_left != 0)
            throw std::runtime_error("iconv cannot convert IBM437 byte " + std::to_string(code));
        unicode[code] = out[0] | out[1] << 8 | out[2] << 16 | char32_t{out[3]} << 24;
    }
    iconv_close(cd);
    std::copy(kLowGraphics.begin(), kLowGraphics.end(), unicode.begin());
    unicode[0x7F] = kGraphic7F;
    return unicode;
}

enum class FontUsed { main, extra };
enum class Shape { as_is, mirrored, quarter_turned };  // quarter turn: clockwise

struct Substitute {
    char32_t wanted;
    FontUsed font;
    char32_t taken;
    Shape shape;
};

// The seven code page 437 characters Uni2-VGA8 (the main font) lacks. No
// VGA8 font of console-setup has ₧ ⌐ ∞ ∩ ≡, so those take the nearest shape
// in the main font. ► and ◄ come from FullGreek-VGA8 (the extra font), whose
// ▶ and ◀ are the solid triangles; the main font draws ▶ ◀ as arrows.
constexpr Substitute kSubstitutes[] = {
    {U'►', FontUsed::extra, U'▶', Shape::as_is},
    {U'◄', FontUsed::extra, U'◀', Shape::as_is},
    {U'₧', FontUsed::main, U'P', Shape::as_is},           // peseta sign: its P
    {U'⌐', FontUsed::main, U'¬', Shape::mirrored},        // the reversed not sign
    {U'∞', FontUsed::main, U'8', Shape::quarter_turned},  // an eight lying down
    {U'∩', FontUsed::main, U'n', Shape::as_is},
    {U'≡', FontUsed::main, U'=', Shape::as_is},
};

Glyph reshape(const Glyph& glyph, Shape shape) {
    Glyph out{};
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            bool ink = false;
            switch (shape) {
                case Shape::as_is:
                    ink = glyph[row] & (0x80 >> column);
                    break;
                case Shape::mirrored:
                    ink = glyph[row] & (0x01 << column);
                    break;
                case Shape::quarter_turned:
                    ink = glyph[7 - column] & (0x80 >> row);
                    break;
            }
            if (ink) out[row] |= 0x80 >> column;
        }
    }
    return out;
}

Glyph glyph_for(char32_t u, const PsfFont& main_font, const PsfFont& extra_font) {
    if (auto found = main_font.glyph_of.find(u); found != main_font.glyph_of.end())
        return main_font.glyphs[found->second];
    for (const Substitute& s : kSubstitutes) {
        if (s.wanted != u) continue;
        const PsfFont& font = s.font == FontUsed::main ? main_font : extra_font;
        if (auto found = font.glyph_of.find(s.taken); found != font.glyph_of.end())
            return reshape(font.glyphs[found->second], s.shape);
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(u));
    throw std::runtime_error(std::string("no glyph for ") + name);
}

void write_table(const std::string& path, const std::string& source_font,
                 const std::array<Glyph, 256>& table, const std::array<char32_t, 256>& unicode) {
    std::ofstream out(path);
    out << "// Generated by make_font8x8 from " << source_font << "; do not edit.\n"
        << "#include \"platform/font8x8.h\"\n\n"
        << "namespace platform {\n\n"
        << "const std::uint8_t kFont8x8[256][8] = {\n";
    char line[96];
    for (int code = 0; code < 256; ++code) {
        const Glyph& g = table[code];
        std::snprintf(line, sizeof line,
                      "    {0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x},  // "
                      "0x%02X U+%04X\n",
                      g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], code,
                      static_cast<unsigned>(unicode[code]));
        out << line;
    }
    out << "};\n\n}  // namespace platform\n";
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_font8x8 MAIN.psf.gz EXTRA.psf.gz OUT.cpp\n");
        return 2;
    }
    try {
        const PsfFont main_font = parse_psf1(read_gzip(argv[1]), argv[1]);
        const PsfFont extra_font = parse_psf1(read_gzip(argv[2]), argv[2]);
        const std::array<char32_t, 256> unicode = cp437_to_unicode();
        std::array<Glyph, 256> table;
        for (int code = 0; code < 256; ++code)
            table[code] = glyph_for(unicode[code], main_font, extra_font);
        write_table(argv[3], argv[1], table, unicode);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_font8x8: %s\n", e.what());
        return 1;
    }
    return 0;
}
