// The generated hzk16 against GNU Unifont's own table: zone, position and bit
// order of the glyphs, and the empty positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>

#include "tests/console/font_folder.h"

namespace {

using font_folder::Glyph;

// The tests read single glyphs from the generated font by zone and position and compare them row
// by row with the hex line Unifont has for the same character. Both sides are brought to 16-bit
// rows with the leftmost pixel in the highest bit, which checks placement and bit order together.
// A failed read is reported here, since the zeroed glyph it leaves would otherwise pass for an
// empty position.
Glyph hzk16_glyph(int zone, int position) {
    std::ifstream font(LADDER_HZK16, std::ios::binary);
    font.seekg(((zone - 1) * 94 + (position - 1)) * 32);
    Glyph glyph{};
    font.read(reinterpret_cast<char*>(glyph.data()), glyph.size());
    EXPECT_TRUE(font) << "zone " << zone << " position " << position;
    return glyph;
}

// The hex digits of Unifont's line for a code point.
std::optional<std::string> unifont_bits(std::uint32_t code) {
    // Four upper-case digits and the colon, so 0xB0 becomes "00B0:". The colon keeps the key from
    // matching a longer code that begins with the same digits.
    std::ostringstream key;
    key << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << code << ':';
    const std::string prefix = key.str();
    std::ifstream table(LADDER_UNIFONT_HEX);
    std::string line;
    while (std::getline(table, line))
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return std::nullopt;
}

// Row r of a Unifont glyph as 16 columns, an 8-pixel glyph in the left half.
std::uint16_t unifont_row(const std::string& bits, int r) {
    // 32 digits are 16 rows of one byte; the shift moves a row such as 3C to 3C00, the left half.
    // The wide form has four digits a row.
    if (bits.size() == 32)
        return static_cast<std::uint16_t>(std::stoul(bits.substr(2 * r, 2), nullptr, 16) << 8);
    return static_cast<std::uint16_t>(std::stoul(bits.substr(4 * r, 4), nullptr, 16));
}

TEST(Hzk16Font, CoversZonesOneToEightySeven) {
    // 87 zones of 94 positions at 32 bytes make 261696 bytes.
    EXPECT_EQ(std::filesystem::file_size(LADDER_HZK16), 87u * 94u * 32u);
}

TEST(Hzk16Font, GlyphsAreUnifontsAtTheirZoneAndPosition) {
    struct Case {
        int zone, position;
        std::uint32_t code;
        const char* what;
    };
    const Case cases[] = {
        {46, 36, 0x6587, "wen, CE C4"},
        {28, 94, 0x4EF6, "jian, BC FE"},
        {16, 1, 0x554A, "first character of zone 16"},
        {87, 94, 0x9F44, "last position of the last zone"},
        {3, 33, 0xFF21, "full-width A"},
        {1, 67, 0x00B0, "degree sign, an 8-pixel Unifont glyph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> bits = unifont_bits(c.code);
        // Stops the test before bits is dereferenced for a code the table lacks.
        ASSERT_TRUE(bits);
        const Glyph glyph = hzk16_glyph(c.zone, c.position);
        for (int r = 0; r < 16; ++r)
            EXPECT_EQ(glyph[2 * r] << 8 | glyph[2 * r + 1], unifont_row(*bits, r)) << "row " << r;
    }
}

TEST(Hzk16Font, PositionsWithoutACharacterAreEmpty) {
    // These positions lie inside the file, so they must read as 32 zero bytes, not fail.
    const std::pair<int, int> empty[] = {{2, 1}, {10, 1}, {15, 94}, {55, 90}};
    for (const auto& [zone, position] : empty)
        EXPECT_EQ(hzk16_glyph(zone, position), Glyph{})
            << "zone " << zone << " position " << position;
}

}  // namespace
