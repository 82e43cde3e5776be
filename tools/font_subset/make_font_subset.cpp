// Writes the part of hzk16 the editor can draw, for the web page to ship:
//
//   make_font_subset HZK16 OUTPUT
//
// The editor draws from hzk16 only the texts of its catalogue (shell/texts.h);
// what a user types goes through the built-in 8x8 font. So the subset holds
// the glyph of every character of every catalogue text, and that of "一",
// by which a program recognises the font. OUTPUT is a list of records, one a
// character in ascending order of its code: the two GB2312 bytes, then the
// 32 bytes of the glyph as they stand in hzk16 (console/font_subset.h).
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "shell/texts.h"

namespace {

constexpr int kGlyphBytes = 32;
constexpr unsigned kYi = 0xD2BB;  // "一"

using Glyph = std::array<char, kGlyphBytes>;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_font_subset HZK16 OUTPUT\n";
        return 2;
    }
    std::ifstream font(argv[1], std::ios::binary);
    std::map<unsigned, Glyph> glyphs;  // by GB2312 code
    const auto take = [&](unsigned code) {
        const long offset = (((code >> 8) - 0xA1L) * 94 + ((code & 0xFF) - 0xA1L)) * kGlyphBytes;
        Glyph glyph;
        if (!font.seekg(offset) || !font.read(glyph.data(), kGlyphBytes)) return false;
        glyphs[code] = glyph;
        return true;
    };
    bool read = font.is_open() && take(kYi);
    for (const shell::text::Text* text : shell::text::kAll)
        for (const char* c = text->gb2312; read && c[0] != '\0' && c[1] != '\0'; c += 2)
            read = take(static_cast<unsigned char>(c[0]) << 8 | static_cast<unsigned char>(c[1]));
    if (!read) {
        std::cerr << "make_font_subset: cannot read the glyphs from " << argv[1] << "\n";
        return 1;
    }

    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::string partial = std::string(argv[2]) + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (const auto& [code, glyph] : glyphs) {
        out.put(static_cast<char>(code >> 8)).put(static_cast<char>(code & 0xFF));
        out.write(glyph.data(), kGlyphBytes);
    }
    out.close();
    if (!out || std::rename(partial.c_str(), argv[2]) != 0) {
        std::cerr << "make_font_subset: cannot write " << argv[2] << "\n";
        std::remove(partial.c_str());
        return 1;
    }
    std::cout << "make_font_subset: " << glyphs.size() << " glyphs written to " << argv[2] << "\n";
    return 0;
}
