/*
 * Checks the arithmetic that places a 640 x 480 picture in a window and maps window points back to
 * it. whole_scale picks an integer factor, fit_picture turns the window size into a centred
 * rectangle, and to_surface takes such a rectangle to undo the offset and scale.
 */
#include <gtest/gtest.h>

#include "platform/picture_fit.h"

namespace {

using platform::window::fit_picture;
using platform::window::Point;
using platform::window::Rect;
using platform::window::to_surface;
using platform::window::whole_scale;

TEST(WindowView, WholeScaleIsTheLargestFactorThatFits) {
    struct Case {
        int w, h, scale;
    };
    // Both sides must fit: 1280 x 959 has the width for 2 but not the height. The factor stays 1
    // even at 300 x 200.
    for (const Case c :
         {Case{1280, 1024, 2}, Case{1920, 1040, 2}, Case{2560, 1440, 3}, Case{1280, 959, 1},
          Case{1279, 960, 1}, Case{640, 480, 1}, Case{300, 200, 1}}) {
        EXPECT_EQ(whole_scale(c.w, c.h), c.scale) << c.w << "x" << c.h;
    }
}

TEST(WindowView, PictureIsCentredWithItsAspectKept) {
    struct Case {
        int w, h;
        Rect picture;
    };
    // In 640 x 100 the width is 100 * 640 / 480 = 133, and the left margin 507 / 2 = 253, both
    // rounded down.
    for (const Case c : {Case{1280, 960, {0, 0, 1280, 960}}, Case{1280, 1024, {0, 32, 1280, 960}},
                         Case{700, 600, {30, 60, 640, 480}}, Case{2000, 970, {360, 5, 1280, 960}},
                         Case{320, 480, {0, 120, 320, 240}}, Case{640, 100, {253, 0, 133, 100}}}) {
        EXPECT_EQ(fit_picture(c.w, c.h), c.picture) << c.w << "x" << c.h;
    }
}

TEST(WindowView, PointsMapToTheSurfacePixelUnderThemClamped) {
    struct Case {
        Rect picture;
        int x, y;
        Point at;
    };
    const Rect letterboxed{30, 60, 640, 480};
    const Rect doubled{0, 32, 1280, 960};
    const Rect shrunk{0, 120, 320, 240};
    for (const Case c : {Case{letterboxed, 30, 60, {0, 0}}, Case{letterboxed, 669, 539, {639, 479}},
                         Case{letterboxed, 5, 5, {0, 0}}, Case{letterboxed, 690, 590, {639, 479}},
                         Case{letterboxed, 130, 61, {100, 1}}, Case{doubled, 1, 33, {0, 0}},
                         Case{doubled, 2, 34, {1, 1}}, Case{doubled, 1279, 991, {639, 479}},
                         Case{doubled, -40, 2000, {0, 479}}, Case{shrunk, 1, 121, {2, 2}}}) {
        EXPECT_EQ(to_surface(c.picture, c.x, c.y), c.at) << c.x << "," << c.y;
    }
}

}  // namespace
