// Starting graphics on the scripted front end: a blank surface with every
// setting at its default.
#include <gtest/gtest.h>

#include <set>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/platform/surface/pixels.h"

namespace {

TEST(GraphicsStart, OpensABlankSurfaceWithTheDefaultSettings) {
    setcolor(RED);
    setfillstyle(SOLID_FILL, BLUE);
    setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
    bar(0, 0, 99, 99);

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_TRUE(surface_test::inked().empty());
    EXPECT_EQ(getcolor(), WHITE);
    line(0, 0, 7, 0);
    bar(0, 5, 0, 5);
    const std::set<surface_test::Point> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                    {5, 0}, {6, 0}, {7, 0}, {0, 5}};
    EXPECT_EQ(surface_test::inked(), expected);  // solid one-pixel line, bar
    EXPECT_EQ(surface_test::pixel_at(7, 0), unsigned{WHITE});
    EXPECT_EQ(surface_test::pixel_at(0, 5), unsigned{WHITE});
    closegraph();
}

}  // namespace
