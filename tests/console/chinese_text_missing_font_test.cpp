// draw_chinese_text without a font: this executable is built into a folder of its own,
// without hzk16, and runs in an empty current folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/chinese_text.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/console/font_folder.h"
#include "tests/console/screen_probe.h"

using namespace console;

namespace {

class MissingFontTest : public font_folder::InEmptyFolder {};

TEST_F(MissingFontTest, EveryCallDrawsNothingAndReturnsZero) {
    ASSERT_FALSE(std::filesystem::exists(hzk16_path())) << hzk16_path();
    platform::surface_reset();
    screen_probe::fill_screen(LIGHTGRAY);
    const std::vector<std::uint8_t> before = test_support::surface_snapshot();
    for (std::int16_t style = 0; style <= 3; ++style)
        EXPECT_EQ(draw_chinese_text(10, 27, "\xCE\xC4\xBC\xFE", style, BLACK), 0);
    EXPECT_EQ(test_support::surface_snapshot(), before);

    // The same call draws once the font is there.
    std::filesystem::copy_file(LADDER_HZK16, "hzk16");
    draw_chinese_text(10, 27, "\xCE\xC4\xBC\xFE", 1, BLACK);
    EXPECT_NE(test_support::surface_snapshot(), before);
}

}  // namespace
