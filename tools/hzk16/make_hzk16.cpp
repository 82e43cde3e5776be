// Builds the 16x16 GB2312 font file hzk16 from GNU Unifont's unifont.hex.
//
//   make_hzk16 UNIFONT_HEX OUTPUT
//
// Every character of zones 1..87 is mapped to Unicode through iconv from its
// two EUC bytes (zone + 0xA0, position + 0xA0). Its glyph goes to offset
// ((zone - 1) * 94 + (position - 1)) * 32: 16 rows of 2 bytes, the first byte
// columns 0..7, the most significant bit leftmost. Unifont's 8-pixel-wide
// glyphs fill the left half. Positions without a character stay zero.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kZones = 87;
constexpr int kPositions = 94;
constexpr int kGlyphBytes = 32;

using Glyph = std::array<std::uint8_t, kGlyphBytes>;

// Unifont's lines read "CODEPOINT:HEXBITS", 32 hex digits for an 8x16 glyph
// and 64 for a 16x16 one.
std::optional<Glyph> parse_bits(const std::string& hex) {
    if (hex.size() != 32 && hex.size() != 64) return std::nullopt;
    const std::size_t bytes_per_row = hex.size() / 32;
    Glyph glyph{};
    for (std::size_t row = 0; row < 16; ++row) {
        for (std::size_t b = 0; b < bytes_per_row; ++b) {
            const std::size_t at = (row * bytes_per_row + b) * 2;
            glyph[row * 2 + b] =
                static_cast<std::uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16));
        }
    }
    return glyph;
}

bool load_unifont(const char* path, std::unordered_map<std::uint32_t, Glyph>& glyphs) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::optional<Glyph> glyph = parse_bits(line.substr(colon + 1));
        if (!glyph) continue;
        glyphs[static_cast<std::uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = *glyph;
    }
    return !glyphs.empty();
}

// The Unicode code point of one GB2312 character, if the position holds one.
class Gb2312ToUnicode {
  public:
    Gb2312ToUnicode() : cd_(iconv_open("UTF-32LE", "GB2312")) {}
    ~Gb2312ToUnicode() {
        if (ok()) iconv_close(cd_);
    }
    Gb2312ToUnicode(const Gb2312ToUnicode&) = delete;
    Gb2312ToUnicode& operator=(const Gb2312ToUnicode&) = delete;

    // iconv_open's failure value is the address -1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::uint32_t> operator()(int zone, int position) {
        char in[2] = {static_cast<char>(zone + 0xA0), static_cast<char>(position + 0xA0)};
        unsigned char out[8];
        char* in_at = in;
        char* out_at = reinterpret_cast<char*>(out);
        std::size_t in_left = sizeof in, out_left = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
            in_left != 0 || sizeof out - out_left != 4)
            return std::nullopt;
        return static_cast<std::uint32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

  private:
    iconv_t cd_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_hzk16 UNIFONT_HEX OUTPUT\n";
        return 2;
    }
    std::unordered_map<std::uint32_t, Glyph> unifont;
    if (!load_unifont(argv[1], unifont)) {
        std::cerr << "make_hzk16: cannot read glyphs from " << argv[1] << "\n";
        return 1;
    }
    Gb2312ToUnicode to_unicode;
    if (!to_unicode.ok()) {
        std::cerr << "make_hzk16: iconv has no GB2312 conversion\n";
        return 1;
    }

    std::vector<std::uint8_t> font(std::size_t{kZones} * kPositions * kGlyphBytes, 0);
    int characters = 0;
    for (int zone = 1; zone <= kZones; ++zone) {
        for (int position = 1; position <= kPositions; ++position) {
            const std::optional<std::uint32_t> code = to_unicode(zone, position);
            if (!code) continue;
            const auto glyph = unifont.find(*code);
            if (glyph == unifont.end()) {
                std::cerr << "make_hzk16: Unifont has no glyph for U+" << std::hex << *code
                          << std::dec << " (zone " << zone << ", position " << position << ")\n";
                return 1;
            }
            const std::size_t offset =
                (static_cast<std::size_t>(zone - 1) * kPositions + (position - 1)) * kGlyphBytes;
            std::copy(glyph->second.begin(), glyph->second.end(), font.begin() + offset);
            ++characters;
        }
    }

    // Written beside the target and renamed, so a failed run leaves no half font.
    const std::string partial = std::string(argv[2]) + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(font.data()),
              static_cast<std::streamsize>(font.size()));
    out.close();
    if (!out || std::rename(partial.c_str(), argv[2]) != 0) {
        std::cerr << "make_hzk16: cannot write " << argv[2] << "\n";
        std::remove(partial.c_str());
        return 1;
    }
    std::cout << "make_hzk16: " << characters << " GB2312 characters written to " << argv[2]
              << "\n";
    return 0;
}
