// The subset of hzk16 the web page ships: it holds the glyph of every
// character of every text of the catalogue, as the full font has it, and
// nothing else; expanded, it is a font the editor accepts and draws every
// text from exactly as from the full one.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "console/chinese_text.h"
#include "console/font_subset.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "shell/texts.h"
#include "tests/support/surface_snapshot.h"
#include "tests/support/temp_folder.h"

namespace {

using Glyph = std::array<std::uint8_t, 32>;

std::vector<std::uint8_t> bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned code_at(const char* gb2312) {
    return static_cast<unsigned char>(gb2312[0]) << 8 | static_cast<unsigned char>(gb2312[1]);
}

Glyph full_font_glyph(unsigned code) {
    const std::vector<std::uint8_t> font = bytes_of(LADDER_HZK16);
    const std::size_t offset = (((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1)) * 32;
    Glyph glyph{};
    std::copy_n(font.begin() + static_cast<std::ptrdiff_t>(offset), 32, glyph.begin());
    return glyph;
}

std::map<unsigned, Glyph> subset_glyphs() {
    const std::vector<std::uint8_t> records = bytes_of(LADDER_HZK16_SUBSET);
    EXPECT_EQ(records.size() % 34, 0u);
    std::map<unsigned, Glyph> glyphs;
    for (std::size_t at = 0; at + 34 <= records.size(); at += 34) {
        Glyph glyph;
        std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(at + 2), 32, glyph.begin());
        EXPECT_TRUE(glyphs.emplace(records[at] << 8 | records[at + 1], glyph).second)
            << "a character twice";
    }
    return glyphs;
}

// Every character of the catalogue, and "一", which tells the font.
std::set<unsigned> catalogue_characters() {
    std::set<unsigned> codes = {0xD2BB};
    for (const shell::text::Text* text : shell::text::kAll)
        for (const char* c = text->gb2312; c[0] != '\0'; c += 2) codes.insert(code_at(c));
    return codes;
}

TEST(FontSubset, HoldsTheFullFontsGlyphOfEveryCharacterOfEveryText) {
    const std::map<unsigned, Glyph> glyphs = subset_glyphs();
    for (unsigned code : catalogue_characters()) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        const auto glyph = glyphs.find(code);
        ASSERT_NE(glyph, glyphs.end()) << "missing from the subset";
        EXPECT_EQ(glyph->second, full_font_glyph(code));
    }
    EXPECT_EQ(glyphs.size(), catalogue_characters().size()) << "characters no text has";
    // What the page fetches: a small part of the font.
    EXPECT_LT(std::filesystem::file_size(LADDER_HZK16_SUBSET),
              std::filesystem::file_size(LADDER_HZK16) / 20);
}

// Every text in every style, once from each font, on a clean surface.
std::vector<std::uint8_t> every_text_drawn(const std::string& font) {
    console::use_hzk16(font);
    platform::surface_reset();
    int y = 0;
    for (const shell::text::Text* text : shell::text::kAll)
        for (std::int16_t style = 0; style <= 3; ++style, y = (y + 24) % 456)
            console::draw_chinese_text(static_cast<std::int16_t>(8 + 160 * style),
                                       static_cast<std::int16_t>(y), text->gb2312, style, WHITE);
    return test_support::surface_snapshot();
}

TEST(FontSubset, ExpandedItIsAFontThatDrawsEveryTextAsTheFullOne) {
    const test_support::TempFolder folder{test_support::TempFolder::Enter::yes};
    const std::string expanded = (folder.path() / "hzk16").string();
    ASSERT_TRUE(console::expand_font_subset(LADDER_HZK16_SUBSET, expanded));
    EXPECT_EQ(std::filesystem::file_size(expanded), std::filesystem::file_size(LADDER_HZK16));
    // The current folder is the first place looked in.
    EXPECT_EQ(console::look_up_hzk16().path, "hzk16") << console::look_up_hzk16().refusals;
    const std::vector<std::uint8_t> from_subset = every_text_drawn(expanded);
    EXPECT_EQ(from_subset, every_text_drawn(LADDER_HZK16));
}

TEST(FontSubset, AFileOfOtherRecordsIsRefused) {
    test_support::TempFolder folder;
    const auto write = [&](const std::vector<char>& bytes) {
        std::ofstream(folder.path() / "subset", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return (folder.path() / "subset").string();
    };
    const std::string font = (folder.path() / "hzk16").string();
    std::vector<char> record(34, 0);
    record[0] = '\xD2';
    record[1] = '\xBB';
    EXPECT_TRUE(console::expand_font_subset(write(record), font));
    record.pop_back();  // not a whole record
    EXPECT_FALSE(console::expand_font_subset(write(record), font));
    EXPECT_FALSE(console::expand_font_subset(write({}), font));
    std::vector<char> outside(34, 0);  // zone 88 is past the font
    outside[0] = static_cast<char>(0xA0 + 88);
    outside[1] = '\xA1';
    EXPECT_FALSE(console::expand_font_subset(write(outside), font));
    EXPECT_FALSE(console::expand_font_subset((folder.path() / "absent").string(), font));
}

}  // namespace
