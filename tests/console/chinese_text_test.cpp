// draw_chinese_text: GB2312 text from hzk16, with the generated font found beside the
// test executable and with small fonts of the test's own in the current folder.
#include "console/chinese_text.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/console/font_folder.h"
#include "tests/console/screen_probe.h"

using namespace console;

namespace {

using font_folder::Glyph;
using screen_probe::Pixel;

constexpr int kBackground = LIGHTGRAY;
const char* const kWen = "\xCE\xC4";   // 文
const char* const kJian = "\xBC\xFE";  // 件
const char* const kWenJian = "\xCE\xC4\xBC\xFE";

class HanziTest : public font_folder::InEmptyFolder {
  protected:
    void SetUp() override {
        InEmptyFolder::SetUp();
        platform::surface_reset();
        screen_probe::fill_screen(kBackground);
    }

    // The ink of one draw_chinese_text call on a clean background.
    static std::set<Pixel> drawn(int x, int y, const char* s, int style, int colour = BLACK) {
        screen_probe::fill_screen(kBackground);
        EXPECT_EQ(
            draw_chinese_text(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), s,
                              static_cast<std::int16_t>(style), static_cast<std::int16_t>(colour)),
            0);
        return screen_probe::ink(kBackground);
    }

    static std::set<Pixel> shifted(const std::set<Pixel>& pixels, int dx) {
        std::set<Pixel> moved;
        for (const auto& [x, y] : pixels) moved.insert({x + dx, y});
        return moved;
    }

    // A font of the test's own in the current folder: glyph i at index i.
    static void write_font(const std::vector<Glyph>& glyphs) {
        std::vector<std::uint8_t> bytes;
        for (const Glyph& glyph : glyphs) bytes.insert(bytes.end(), glyph.begin(), glyph.end());
        font_folder::write_file("hzk16", bytes);
    }
};

int min_x(const std::set<Pixel>& pixels) {
    return std::min_element(pixels.begin(), pixels.end())->first;
}
bool within(const std::set<Pixel>& pixels, int left, int top, int right, int bottom) {
    return std::all_of(pixels.begin(), pixels.end(), [&](const Pixel& p) {
        return p.first >= left && p.first <= right && p.second >= top && p.second <= bottom;
    });
}

TEST_F(HanziTest, WenJianInStyleOneStaysInItsBox) {
    const std::set<Pixel> both = drawn(10, 27, kWenJian, 1);
    ASSERT_FALSE(both.empty());
    EXPECT_TRUE(within(both, 10, 27, 37, 39));
    for (const Pixel& p : both) EXPECT_EQ(getpixel(p.first, p.second), BLACK);

    const std::set<Pixel> first = drawn(10, 27, kWen, 1);
    const std::set<Pixel> second = drawn(25, 27, kJian, 1);
    EXPECT_TRUE(within(first, 10, 27, 22, 39));
    EXPECT_GE(min_x(second), 25);
    std::set<Pixel> together = first;
    together.insert(second.begin(), second.end());
    EXPECT_EQ(both, together);
}

TEST_F(HanziTest, StyleTwoDrawsTheGlyphOneToOne) {
    const std::string path = hzk16_path();
    std::ifstream font(path, std::ios::binary);
    ASSERT_TRUE(font) << path;
    Glyph glyph{};
    font.seekg(((0xCE - 0xA1) * 94 + (0xC4 - 0xA1)) * 32);
    font.read(reinterpret_cast<char*>(glyph.data()), glyph.size());
    ASSERT_TRUE(font);

    std::set<Pixel> expected;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            if (font_folder::bit(glyph, row, column)) expected.insert({200 + column, 100 + row});
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(drawn(200, 100, kWen, 2, YELLOW), expected);
}

TEST_F(HanziTest, EveryStyleAdvancesFifteenPixels) {
    for (int style = 0; style <= 3; ++style) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        const std::set<Pixel> one = drawn(100, 100, kWen, style);
        std::set<Pixel> expected = one;
        const std::set<Pixel> next = shifted(one, 15);
        expected.insert(next.begin(), next.end());
        EXPECT_EQ(drawn(100, 100, "\xCE\xC4\xCE\xC4", style), expected);
    }
}

TEST_F(HanziTest, SourceRowsAndColumnsLandOnTheScaledOffsets) {
    // Screen offsets from the glyph origin of source column (and row) 0..15.
    const std::vector<std::vector<int>> offsets[4] = {
        {{0}, {0}, {1}, {2}, {2}, {3}, {4}, {4}, {5}, {6}, {6}, {7}, {8}, {9}, {9}, {10}},
        {{0}, {0}, {1}, {2}, {3}, {4}, {4}, {5}, {6}, {7}, {8}, {8}, {9}, {10}, {11}, {12}},
        {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}},
        {{0, 1},
         {1, 2},
         {3, 4},
         {4, 5},
         {6, 7},
         {7, 8},
         {9, 10},
         {10, 11},
         {12, 13},
         {13, 14},
         {15, 16},
         {16, 17},
         {18, 19},
         {19, 20},
         {21, 22},
         {22, 23}},
    };
    // Glyph c of zone 1 holds the single pixel at row c, column c.
    std::vector<Glyph> glyphs(16);
    for (int c = 0; c < 16; ++c) font_folder::set_bit(glyphs[c], c, c);
    write_font(glyphs);

    for (int style = 0; style <= 3; ++style) {
        for (int c = 0; c < 16; ++c) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", source column " << c);
            const char text[3] = {'\xA1', static_cast<char>(0xA1 + c), '\0'};
            std::set<Pixel> expected;
            for (const int dx : offsets[style][c])
                for (const int dy : offsets[style][c]) expected.insert({100 + dx, 50 + dy});
            EXPECT_EQ(drawn(100, 50, text, style), expected);
        }
    }
}

TEST_F(HanziTest, TheCurrentFolderIsLookedAtFirst) {
    char executable[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    const std::string beside = std::filesystem::path(executable).parent_path() / "hzk16";
    EXPECT_EQ(hzk16_path(), beside);
    EXPECT_FALSE(drawn(10, 10, kWen, 2).empty()) << "the generated font beside the executable";

    Glyph dot{};
    font_folder::set_bit(dot, 0, 0);
    write_font({dot});
    EXPECT_EQ(hzk16_path(), "hzk16");
    EXPECT_EQ(drawn(10, 10, "\xA1\xA1", 2), (std::set<Pixel>{{10, 10}}));
}

TEST_F(HanziTest, GlyphsPastTheEndOfTheFileDrawNothing) {
    Glyph full;
    full.fill(0xFF);
    // One whole glyph, then 8 bytes of the second: a short read.
    std::vector<std::uint8_t> bytes(full.begin(), full.end());
    bytes.insert(bytes.end(), 8, 0xFF);
    font_folder::write_file("hzk16", bytes);

    const std::set<Pixel> only_first = drawn(100, 100, "\xA1\xA1", 2);
    ASSERT_EQ(only_first.size(), 256u);
    EXPECT_EQ(drawn(100, 100, "\xA1\xA2\xA1\xA3\xA1\xA1", 2), shifted(only_first, 30));
}

TEST_F(HanziTest, BytesBelowTheFirstZoneOrPositionDrawNothing) {
    Glyph full;
    full.fill(0xFF);
    write_font({full});
    const std::set<Pixel> glyph = drawn(100, 100, "\xA1\xA1", 2);
    // 0xA0 addresses zone or position 0, before the first glyph; ASCII
    // letters address far beyond the end.
    for (const char* text : {"\xA0\xA1\xA1\xA1", "\xA1\xA0\xA1\xA1", "AB\xA1\xA1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(drawn(100, 100, text, 2), shifted(glyph, 15));
    }
}

TEST_F(HanziTest, ALoneLastByteEndsTheText) {
    Glyph full;
    full.fill(0xFF);
    write_font({full});
    // Exactly the bytes of the string, so a read past its NUL would be caught.
    const std::unique_ptr<char[]> text(new char[4]{'\xA1', '\xA1', '\xA1', '\0'});
    EXPECT_EQ(drawn(100, 100, text.get(), 2), drawn(100, 100, "\xA1\xA1", 2));
}

TEST_F(HanziTest, StylesOutsideZeroToThreeAndEmptyTextDrawNothing) {
    for (const int style : {-1, 4, 100})
        EXPECT_TRUE(drawn(10, 10, kWenJian, style).empty()) << style;
    EXPECT_TRUE(drawn(10, 10, "", 1).empty());
}

// Descriptors open in this process.
int open_descriptors() {
    int count = 0;
    DIR* folder = ::opendir("/proc/self/fd");
    while (::readdir(folder) != nullptr) ++count;
    ::closedir(folder);
    return count;
}

// With no font chosen, each text opens the file for itself.
TEST_F(HanziTest, TheFontFileIsClosedAfterEveryCall) {
    const int before = open_descriptors();
    for (int call = 0; call < 50; ++call) {
        draw_chinese_text(10, 10, kWenJian, 0, BLACK);
        draw_chinese_text(10, 10, "", 0, BLACK);
    }
    EXPECT_EQ(open_descriptors(), before);
}

// The chosen font is one file held open across calls, the font chosen next
// another: what it draws is that font's.
TEST_F(HanziTest, AChosenFontStaysOpenUntilAnotherIsChosen) {
    const auto write_dot = [](const char* name, int row) {
        Glyph dot{};
        font_folder::set_bit(dot, row, row);
        font_folder::write_file(name, std::vector<std::uint8_t>(dot.begin(), dot.end()));
    };
    write_dot("first", 0);
    write_dot("second", 1);
    const int before = open_descriptors();

    use_hzk16("first");
    for (int call = 0; call < 50; ++call) draw_chinese_text(10, 10, "\xA1\xA1", 2, BLACK);
    EXPECT_EQ(drawn(10, 10, "\xA1\xA1", 2), (std::set<Pixel>{{10, 10}}));
    EXPECT_EQ(open_descriptors(), before + 1);

    use_hzk16("second");
    EXPECT_EQ(drawn(10, 10, "\xA1\xA1", 2), (std::set<Pixel>{{11, 11}}));
    EXPECT_EQ(open_descriptors(), before + 1);

    use_hzk16("");  // no choice: looked up again for every text
    EXPECT_EQ(open_descriptors(), before);
}

}  // namespace
