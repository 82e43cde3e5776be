// Starting graphics on the scripted front end: a blank surface with every
// setting at its default.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace {

TEST(GraphicsStart, OpensABlankSurfaceWithTheDefaultSettings) {
    setcolor(RED);
    setfillstyle(SOLID_FILL, BLUE);
    setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
    bar(0, 0, 99, 99);

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    const std::uint8_t* pixels = platform::surface_pixels();
    EXPECT_TRUE(std::all_of(pixels, pixels + platform::kWidth * platform::kHeight,
                            [](auto p) { return p == 0; }));
    EXPECT_EQ(getcolor(), WHITE);
    line(0, 0, 7, 0);  // solid: all eight pixels
    EXPECT_EQ(std::count(pixels, pixels + 8, WHITE), 8);
    EXPECT_EQ(pixels[platform::kWidth], 0);  // one pixel wide
    bar(0, 5, 0, 5);
    EXPECT_EQ(pixels[5 * platform::kWidth], WHITE);
    closegraph();
}

}  // namespace
