// The text watch sees each string at the point where it becomes glyphs, in
// which font, and nothing once it is removed; the pixels are the same with
// or without it.
#include "console/text_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/chinese_text.h"
#include "console/latin_text.h"
#include "platform/graphics.h"
#include "platform/surface.h"

using console::TextFont;

namespace {

std::vector<std::pair<std::string, TextFont>> seen;

void note(const char* text, TextFont font) {
    seen.emplace_back(text, font);
}

std::vector<std::uint8_t> screen() {
    const std::uint8_t* pixels = platform::surface_pixels();
    return {pixels, pixels + platform::kWidth * platform::kHeight};
}

void draw_one_of_each() {
    console::draw_chinese_text(10, 10, "\xCE\xC4\xBC\xFE", 1, BLACK);
    console::draw_latin_text(10, 40, "File", 1, BLACK);
    outtextxy(10, 70, "X0");
}

TEST(TextWatch, SeesEveryFontsStringsAndNothingOnceRemoved) {
    platform::surface_reset();
    draw_one_of_each();
    const std::vector<std::uint8_t> unwatched = screen();

    platform::surface_reset();
    seen.clear();
    console::watch_drawn_text(note);
    draw_one_of_each();
    console::watch_drawn_text(nullptr);
    EXPECT_EQ(screen(), unwatched);
    const std::vector<std::pair<std::string, TextFont>> expected = {
        {"\xCE\xC4\xBC\xFE", TextFont::chinese},
        {"File", TextFont::latin},
        {"X0", TextFont::small}};
    EXPECT_EQ(seen, expected);

    seen.clear();
    draw_one_of_each();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
