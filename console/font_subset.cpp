#include "console/font_subset.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace console {

namespace {

constexpr std::size_t kGlyphBytes = 32;
constexpr std::size_t kRecordBytes = 2 + kGlyphBytes;
constexpr std::size_t kFontBytes = std::size_t{87} * 94 * kGlyphBytes;  // zones 1..87

}  // namespace

bool expand_font_subset(const std::string& subset, const std::string& font) {
    std::ifstream in(subset, std::ios::binary);
    const std::vector<unsigned char> records{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
    if (!in.is_open() || records.empty() || records.size() % kRecordBytes != 0) return false;
    std::vector<char> glyphs(kFontBytes, 0);
    for (std::size_t at = 0; at < records.size(); at += kRecordBytes) {
        const unsigned zone = records[at] - 0xA0u, position = records[at + 1] - 0xA0u;
        if (zone < 1 || zone > 87 || position < 1 || position > 94) return false;
        const std::size_t offset = ((zone - 1) * 94 + (position - 1)) * kGlyphBytes;
        std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(at + 2), kGlyphBytes,
                    glyphs.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    std::ofstream out(font, std::ios::binary | std::ios::trunc);
    out.write(glyphs.data(), static_cast<std::streamsize>(glyphs.size()));
    out.close();
    if (!out) std::remove(font.c_str());
    return static_cast<bool>(out);
}

}  // namespace console
