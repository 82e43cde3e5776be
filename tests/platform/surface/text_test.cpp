// The built-in 8x8 font and text output.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/platform/surface/pixels.h"

namespace {

using surface_test::inked;
using surface_test::picture;
using surface_test::pixel_at;

using Picture = std::vector<std::string>;

// Draws text with outtextxy and reads the pixels back to check glyph shapes, spacing, colour,
// magnification and clipping. The surface is reset before each test, and drawn() resets it again
// for each glyph, so ink from one character cannot count for the next. Expected results come in
// two forms: pictures written out by hand, which pin down the font itself, and the
// platform::kFont8x8 table, which pins down how outtextxy places the font's bits. Colour and text
// style are set before outtextxy, which takes only a position and a string.
class Text : public ::testing::Test {
  protected:
    void SetUp() override { platform::surface_reset(); }
};

// A glyph as it comes out on the surface: one character at (8, 8), magnification 1.
Picture drawn(unsigned char code) {
    // One test calls this many times, always at the same place. Without the reset the ink of
    // earlier glyphs would still be in the region read back.
    platform::surface_reset();
    // The second element ends the string. Code 0 would therefore give an empty string and not a
    // glyph.
    const char text[2] = {static_cast<char>(code), 0};
    outtextxy(8, 8, text);
    // Text is anchored at its top left corner, so the region starts at the point given to
    // outtextxy, and character c of row r is the glyph's pixel (c, r).
    return picture(8, 8, 8, 8);
}

// One expected glyph: eight rows of eight characters, in the form picture() returns. The code is
// unsigned so that values such as 0xB3 stay positive when printed.
struct GlyphCase {
    unsigned char code;
    Picture shape;
};
// GoogleTest prints the parameter of a failed case through this. The int makes 0xB3 appear as
// "code 179"; an unsigned char would be written as a raw character.
std::ostream& operator<<(std::ostream& out, const GlyphCase& c) {
    return out << "code " << int{c.code};
}

// Text supplies the test base and the reset in SetUp, WithParamInterface supplies GetParam().
class Glyphs : public Text, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(Glyphs, HaveTheirCodePageShape) {
    EXPECT_EQ(drawn(GetParam().code), GetParam().shape);
}

// The pieces the element palette is drawn from, and a few letters and digits.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CodePage437, Glyphs,
    ::testing::Values(
    GlyphCase{0x18, {"...##...",
                     "..####..",
                     ".######.",
                     "...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "........"}},
    GlyphCase{0x19, {"...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     ".######.",
                     "..####..",
                     "...##...",
                     "........"}},
    GlyphCase{0xB3, {"...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "...##..."}},
    GlyphCase{0xB4, {"...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "#####...",
                     "...##...",
                     "...##...",
                     "...##..."}},
    GlyphCase{0xC0, {"...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "...#####",
                     "........",
                     "........",
                     "........"}},
    GlyphCase{0xC3, {"...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "...#####",
                     "...##...",
                     "...##...",
                     "...##..."}},
    GlyphCase{0xD9, {"...##...",
                     "...##...",
                     "...##...",
                     "...##...",
                     "#####...",
                     "........",
                     "........",
                     "........"}},
    // Two the main font lacks: a solid triangle from the extra font and the
    // reversed not sign, mirrored from ¬.
    GlyphCase{0x10, {"#.......",
                     "###.....",
                     "#####...",
                     "#######.",
                     "#####...",
                     "###.....",
                     "#.......",
                     "........"}},
    GlyphCase{0xA9, {"........",
                     "........",
                     "........",
                     ".#######",
                     ".##.....",
                     ".##.....",
                     "........",
                     "........"}},
    GlyphCase{'X', {"##...##.",
                    "##...##.",
                    ".##.##..",
                    "..###...",
                    ".##.##..",
                    "##...##.",
                    "##...##.",
                    "........"}},
    GlyphCase{'0', {"..###...",
                    ".##.##..",
                    "##...##.",
                    "##.#.##.",
                    "##...##.",
                    ".##.##..",
                    "..###...",
                    "........"}},
    GlyphCase{'|', {"...##...",
                    "...##...",
                    "...##...",
                    "...##...",
                    "...##...",
                    "...##...",
                    "...##...",
                    "........"}},
    GlyphCase{'-', {"........",
                    "........",
                    "........",
                    ".######.",
                    "........",
                    "........",
                    "........",
                    "........"}},
    GlyphCase{' ', {"........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........"}}),
    [](const auto& info) { return "code_" + std::to_string(info.param.code); });
// clang-format on

// Printable ASCII: every character has ink and no two look alike. Letters and
// digits keep the last column free, and the last row too but for Q's tail and
// the descenders: that is what spaces neighbouring characters apart.
TEST_F(Text, AsciiGlyphsAreDistinctAndKeepTheirSpacing) {
    std::vector<Picture> seen;
    // Space, 0x20, is left out because it is the blank picture the others are compared with.
    for (int code = 0x21; code <= 0x7E; ++code) {
        const Picture shape = drawn(static_cast<unsigned char>(code));
        // Drawing the space resets the surface, but shape is already a copy and keeps the first
        // glyph.
        EXPECT_NE(shape, drawn(' ')) << char(code);
        // Each glyph is compared with the ones before it, which covers every pair once. A failure
        // names the later character of the pair.
        for (const Picture& other : seen) EXPECT_NE(shape, other) << char(code);
        seen.push_back(shape);
    }
    const std::string reaching_the_last_row = "Qgjpqy";
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
        const Picture shape = drawn(static_cast<unsigned char>(c));
        // Column 7 is the gap to the next character, because characters are drawn 8 pixels apart
        // with nothing added between them.
        for (int row = 0; row < 8; ++row) EXPECT_EQ(shape[row][7], '.') << c << " row " << row;
        if (reaching_the_last_row.find(c) == std::string::npos) {
            EXPECT_EQ(shape[7], "........") << c;
        }
    }
}

// The palette's normally-open contact: ┤ at x + 9 and ├ at x + 12 merge into
// two vertical bars with a one-pixel gap and a stub out of each side.
TEST_F(Text, TwoBoxPiecesThreePixelsApartFormAContact) {
    setcolor(BLUE);
    outtextxy(100 + 9, 50 + 4, "\xB4");
    // The two 8-pixel cells overlap: the second starts at x 112, on top of the first one's bar at
    // x 112..113. The bar survives only because blank glyph pixels leave the surface as it was.
    outtextxy(100 + 12, 50 + 4, "\xC3");
    const Picture expected = {
        "...##.##...",  // rows 54..57: the two bars, x 112..113 and 115..116
        "...##.##...", "...##.##...", "...##.##...",
        "#####.#####",  // row 58: stubs x 109..113 and 115..119
        "...##.##...", "...##.##...", "...##.##...",
    };
    EXPECT_EQ(picture(109, 54, 11, 8), expected);
    // Counting the whole surface, 38 pixels, also catches ink outside the region compared above.
    EXPECT_EQ(inked().size(), 2u * 16 + 2u * 3);  // two bars of 2 x 8, three stub pixels each
}

TEST_F(Text, DrawsOnlyInkInTheCurrentColourAnchoredTopLeft) {
    setfillstyle(SOLID_FILL, GREEN);
    // Both corners belong to the bar, so it fills exactly the 100 x 30 pixels checked below. A
    // glyph that painted its background would leave a colour other than green there.
    bar(0, 0, 99, 29);
    setcolor(YELLOW);
    outtextxy(10, 12, "QV");
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int column = x - 10, row = y - 12;
            bool ink = false;
            // Outside the two characters the table must not be read: row or column could be
            // negative or past the end.
            if (row >= 0 && row < 8 && column >= 0 && column < 16)
                ink = platform::kFont8x8[static_cast<unsigned char>(column < 8 ? 'Q' : 'V')][row] &
                      (0x80 >> (column % 8));
            EXPECT_EQ(pixel_at(x, y), ink ? unsigned{YELLOW} : unsigned{GREEN}) << x << "," << y;
        }
    }
}

// Magnification 9: every glyph pixel a 9 x 9 block, characters 72 pixels apart.
TEST_F(Text, MagnificationNineDrawsNineByNineBlocks) {
    setfillstyle(SOLID_FILL, GREEN);
    // The text covers x 170..313 and y 120..191. The green area reaches well beyond it on all
    // sides, so blocks drawn too large or too far apart show up.
    bar(155, 105, 495, 345);
    setcolor(YELLOW);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 9);
    outtextxy(170, 120, "QV");
    for (int y = 105; y <= 345; ++y) {
        for (int x = 155; x <= 495; ++x) {
            // Nine surface pixels share one font pixel: x = 250 gives 80 / 9 = 8, the first column
            // of 'V'.
            const int column = (x - 170) / 9, row = (y - 120) / 9;
            bool ink = false;
            // The lower bounds are tested on x and y, not on column and row, because integer
            // division rounds towards zero: x = 165 gives -5 / 9 = 0, which would pass for column
            // 0.
            if (x >= 170 && y >= 120 && row < 8 && column < 16)
                ink = platform::kFont8x8[static_cast<unsigned char>(column < 8 ? 'Q' : 'V')][row] &
                      (0x80 >> (column % 8));
            // The first wrong pixel ends the test; a misplaced glyph could otherwise report
            // thousands of them.
            ASSERT_EQ(pixel_at(x, y), ink ? unsigned{YELLOW} : unsigned{GREEN}) << x << "," << y;
        }
    }
}

TEST_F(Text, MagnificationIsHeldBetweenOneAndTen) {
    // The size passed to settextstyle and the size the text must come out in.
    struct Case {
        int asked, used;
    };
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{6, 6}, Case{10, 10}, Case{11, 10}}) {
        // Without the reset, the 80 x 80 block left by size 10 would hide a smaller one drawn for
        // size 11.
        platform::surface_reset();
        settextstyle(DEFAULT_FONT, HORIZ_DIR, c.asked);
        outtextxy(0, 0, "\xDB");  // the full block
        // The full block inks all 64 font pixels, so the count gives the size used: 64 * 6 * 6 =
        // 2304 for size 6.
        EXPECT_EQ(inked().size(), static_cast<std::size_t>(64 * c.used * c.used))
            << "size " << c.asked;
    }
}

TEST_F(Text, IsClippedAtEveryEdge) {
    // At magnification 2 each full block is 16 x 16 pixels.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    // The difference of this counter shows how many pixels were written, so writes beyond the
    // edges must not add to it.
    const std::uint64_t before = platform::surface_changes();
    // The first block spans x -12..3, so its columns 0..3 stay visible; the second block is whole.
    outtextxy(-12, 100, "\xDB\xDB");  // 4 columns of the first block cut off
    // Only x 636..639 is on the surface. The second block would start at 652 and adds nothing.
    outtextxy(636, 200, "\xDB\xDB");  // 4 columns of the first block left
    outtextxy(300, -10, "\xDB");      // 6 rows left
    outtextxy(300, 470, "\xDB");      // 10 rows left
    // The four calls add 320, 64, 96 and 160 pixels, 640 in all.
    EXPECT_EQ(platform::surface_changes() - before, (4u + 16u) * 16 + 4u * 16 + 16u * 6 + 16u * 10);
    // No colour is set in this test: white is what text is drawn in after a reset.
    EXPECT_EQ(pixel_at(0, 100), unsigned{WHITE});
    EXPECT_EQ(pixel_at(639, 215), unsigned{WHITE});
}

TEST_F(Text, EmptyAndNullTextDrawNothing) {
    outtextxy(10, 10, "");
    // A null pointer counts as no text and must not be read.
    outtextxy(10, 10, nullptr);
    EXPECT_TRUE(inked().empty());
}

}  // namespace
