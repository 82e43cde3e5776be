// Saving and restoring rectangles of the surface.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/platform/surface/pixels.h"

namespace {

using surface_test::kPixelCount;
using surface_test::pixel_at;

// Starts each test from a patterned surface and keeps a copy of it, so tests can compare any pixel
// with its state before drawing.
class Image : public ::testing::Test {
  protected:
    // Every pixel a different-looking colour, so a shifted or mirrored copy shows.
    void SetUp() override {
        platform::surface_reset();
        for (int y = 0; y < platform::kHeight; ++y)
            for (int x = 0; x < platform::kWidth; ++x) putpixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
        // Taken after the pattern is complete; it is a copy, so later drawing leaves it alone.
        original_.assign(platform::surface_pixels(), platform::surface_pixels() + kPixelCount);
    }

    // Rows lie one after another, kWidth bytes each. There is no range check, so x and y must be
    // on the surface.
    unsigned original(int x, int y) const { return original_[y * platform::kWidth + x]; }

    std::vector<std::uint8_t> original_;
};

// The buffer gets its length from imagesize with the same corners, which is what keeps getimage
// within it.
std::vector<std::uint8_t> save(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> image(imagesize(left, top, right, bottom));
    getimage(left, top, right, bottom, image.data());
    return image;
}

TEST_F(Image, SizeIsAFourByteHeaderAndOneByteAPixel) {
    // Both edges count: 454 - 196 + 1 = 259 wide and 254 - 146 + 1 = 109 high. Swapped corners
    // give the same size.
    EXPECT_EQ(imagesize(196, 146, 454, 254), 4u + 259u * 109u);
    EXPECT_EQ(imagesize(454, 254, 196, 146), 4u + 259u * 109u);
    EXPECT_EQ(imagesize(5, 5, 5, 5), 5u);
    EXPECT_EQ(imagesize(0, 0, 639, 479), 4u + 640u * 480u);
}

// The message box: save (196, 146)-(454, 254), draw the window over it, put
// the saved pixels back: every pixel is as before, inside and outside.
TEST_F(Image, RestoringASavedRectangleBringsBackEveryPixel) {
    // Wider than the box itself because the depth lines reach x = 453 and y = 147; a tighter save
    // would leave some of them behind.
    const std::vector<std::uint8_t> saved = save(196, 146, 454, 254);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    setcolor(DARKGRAY);
    bar3d(200, 150, 450, 250, 3, 1);
    outtextxy(204, 154, "ERROR");

    putimage(196, 146, saved.data(), COPY_PUT);
    EXPECT_TRUE(std::equal(original_.begin(), original_.end(), platform::surface_pixels()));
}

TEST_F(Image, PutsTheSavedPixelsAtTheGivenTopLeftCorner) {
    const std::vector<std::uint8_t> saved = save(10, 20, 14, 22);
    putimage(100, 200, saved.data(), COPY_PUT);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixel_at(100 + x, 200 + y), original(10 + x, 20 + y)) << x << "," << y;
    // The pixels just right of and just below the 5 x 3 copy must be untouched.
    EXPECT_EQ(pixel_at(105, 200), original(105, 200));
    EXPECT_EQ(pixel_at(100, 203), original(100, 203));
}

TEST_F(Image, ClipsAtEveryEdge) {
    const std::vector<std::uint8_t> saved = save(100, 100, 119, 119);
    const std::uint64_t before = platform::surface_changes();
    for (auto [x, y] :
         {std::pair{-10, 200}, std::pair{630, 200}, std::pair{300, -10}, std::pair{300, 470}})
        putimage(x, y, saved.data(), COPY_PUT);
    // At x = -10 the first ten columns fall off, so column 0 of the surface shows image column 10,
    // original x 110.
    EXPECT_EQ(pixel_at(0, 200), original(110, 100));
    EXPECT_EQ(pixel_at(639, 219), original(109, 119));
    EXPECT_EQ(pixel_at(300, 0), original(100, 110));
    EXPECT_EQ(pixel_at(319, 479), original(119, 109));
    EXPECT_EQ(pixel_at(0, 220), original(0, 220));  // nothing ran into the next row
    // Each put leaves 10 x 20 pixels visible. This is an upper bound because pixels that already
    // had the right colour are not counted.
    EXPECT_LE(platform::surface_changes() - before, 4u * 10 * 20);
}

TEST_F(Image, PixelsOffTheSurfaceAreSavedAsZeroAndNotPutBack) {
    const std::vector<std::uint8_t> saved =
        save(-2, -1, 1, 0);  // 4 x 2, three pixels on the surface
    // Skips the four header bytes. Row -1 gives four zeros, and row 0 gives two zeros before the
    // pixels at x = 0 and 1.
    const std::vector<std::uint8_t> pixels(saved.begin() + 4, saved.end());
    const std::vector<std::uint8_t> expected = {0,
                                                0,
                                                0,
                                                0,
                                                0,
                                                0,
                                                static_cast<std::uint8_t>(original(0, 0)),
                                                static_cast<std::uint8_t>(original(1, 0))};
    EXPECT_EQ(pixels, expected);

    setfillstyle(SOLID_FILL, BLACK);
    // Blackens the two visible pixels first, so that (1, 0), colour 7 in the pattern, can only
    // come back from the image.
    bar(0, 0, 1, 0);
    putimage(-2, -1, saved.data(), COPY_PUT);
    EXPECT_EQ(pixel_at(0, 0), original(0, 0));
    EXPECT_EQ(pixel_at(1, 0), original(1, 0));
}

TEST_F(Image, PuttingBackUnchangedPixelsChangesNothing) {
    const std::vector<std::uint8_t> saved = save(50, 50, 149, 149);
    const std::uint64_t before = platform::surface_changes();
    putimage(50, 50, saved.data(), COPY_PUT);
    EXPECT_EQ(platform::surface_changes(), before);
}

// A rectangle whose image would not fit the header has size 0, and saving it
// writes nothing, so a buffer of that size is never overrun.
TEST_F(Image, TooLargeRectangleHasSizeZeroAndSavesNothing) {
    // 0..65535 is 65536 pixels wide, one more than the 65535 that still fits below. The next case
    // has a width beyond the range of int.
    EXPECT_EQ(imagesize(0, 0, 65535, 10), 0u);
    EXPECT_EQ(imagesize(-2000000000, 0, 2000000000, 0), 0u);
    EXPECT_EQ(imagesize(0, 0, 65534, 0), 4u + 65535u);
    // As small as the header alone, so even a header written for the refused rectangle would show.
    std::uint8_t canary[4] = {0xAB, 0xAB, 0xAB, 0xAB};
    getimage(0, 0, 65535, 10, canary);
    EXPECT_EQ(canary[0], 0xAB);
    EXPECT_EQ(canary[3], 0xAB);
}

TEST_F(Image, MissingBufferIsNeitherWrittenNorRead) {
    // Both calls must return without touching the null pointer, and the put must leave the surface
    // as it was.
    getimage(0, 0, 9, 9, nullptr);
    putimage(0, 0, nullptr, COPY_PUT);
    EXPECT_TRUE(std::equal(original_.begin(), original_.end(), platform::surface_pixels()));
}

}  // namespace
