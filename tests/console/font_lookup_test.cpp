// Choosing hzk16: the first place holding the font the build generates; a
// missing, short or wrong file is passed over with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "console/chinese_text.h"
#include "tests/console/font_folder.h"

using namespace console;

namespace {

namespace fs = std::filesystem;

// Reads the whole font into a fresh vector, so a case can alter its copy without touching the
// file. It runs while the test's temporary folder is current, so a relative LADDER_HZK16 would be
// resolved there. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> generated_font() {
    std::ifstream in(LADDER_HZK16, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontLookupTest : public font_folder::InEmptyFolder {};

// Zone 0xD2 is 49 past the first and position 0xBB is 26, so the glyph starts at (49 * 94 + 26) *
// 32 = 148224.
constexpr long kYi = ((0xD2 - 0xA1) * 94 + (0xBB - 0xA1)) * 32;  // the glyph of "一"

TEST_F(FontLookupTest, TheCurrentFolderIsTakenOnlyWithTheGeneratedFont) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* refusal;  // "" when the current folder's file is taken
    };
    const Case cases[] = {
        {"missing", [] {}, "hzk16 (not found)"},
        {"a folder", [] { fs::create_directory("hzk16"); }, "hzk16 (not a regular file)"},
        {"100 junk bytes",
         [] { font_folder::write_file("hzk16", std::vector<std::uint8_t>(100, 0x5A)); },
         "hzk16 (100 bytes, not 261696)"},
        {"one byte short",
         [] {
             std::vector<std::uint8_t> font = generated_font();
             font.pop_back();
             font_folder::write_file("hzk16", font);
         },
         "hzk16 (261695 bytes, not 261696)"},
        {"the right size, all zero",
         [] { font_folder::write_file("hzk16", std::vector<std::uint8_t>(261696, 0)); },
         "hzk16 (not the generated font: wrong glyphs)"},
        {"one pixel more in the stroke of yi",
         [] {
             std::vector<std::uint8_t> font = generated_font();
             // Sets row 7, column 15: two bytes a row, lowest bit of the right one. The size stays
             // 261696, so only a look at the glyph itself can refuse this file.
             font[kYi + 2 * 7 + 1] |= 1;
             font_folder::write_file("hzk16", font);
         },
         "hzk16 (not the generated font: wrong glyphs)"},
        {"the generated font", [] { font_folder::write_file("hzk16", generated_font()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder case leaves a directory named hzk16, which write_file could not open as a
        // file.
        fs::remove_all("hzk16");
        c.make();
        const FontLookup font = look_up_hzk16();
        // The match is exact, so the place taken after a refusal must add no reason of its own.
        EXPECT_EQ(font.refusals, c.refusal);
        // The build puts the generated font beside the test executables.
        EXPECT_TRUE(font.path == "hzk16" ? *c.refusal == '\0'
                                         : fs::equivalent(font.path, LADDER_HZK16))
            << font.path;
    }
}

}  // namespace
