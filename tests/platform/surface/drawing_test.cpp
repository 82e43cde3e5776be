// Pixel rules of lines, rectangles, bars, 3-D bars and arcs, clipping and the
// change counter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/platform/surface/pixels.h"

namespace {

using surface_test::inked;
using surface_test::pixel_at;
using surface_test::Point;

// The surface and the drawing settings are shared by the whole process, so each test starts from a
// reset and does not depend on what ran before it.
class Surface : public ::testing::Test {
  protected:
    void SetUp() override { platform::surface_reset(); }
};

// Both edges are included: 5..9 by 6..8 gives 15 points. A right or bottom smaller than its
// partner gives an empty set.
std::set<Point> box_points(int left, int top, int right, int bottom) {
    std::set<Point> points;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) points.insert({x, y});
    return points;
}

// The corners are inserted by both loops, and the set keeps one copy, so the size matches the
// number of distinct pixels.
std::set<Point> outline_points(int left, int top, int right, int bottom) {
    std::set<Point> points;
    for (int x = left; x <= right; ++x) points.insert({x, top}), points.insert({x, bottom});
    for (int y = top; y <= bottom; ++y) points.insert({left, y}), points.insert({right, y});
    return points;
}

// Moved points may lie off the surface; nothing is clipped here, so callers keep their figures
// away from the edges.
std::set<Point> shifted(const std::set<Point>& points, int dx, int dy) {
    std::set<Point> out;
    for (auto [x, y] : points) out.insert({x + dx, y + dy});
    return out;
}

struct Segment {
    int x1, y1, x2, y2;
};
// GoogleTest prints a failing parameter through this operator instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

class Lines : public Surface, public ::testing::WithParamInterface<Segment> {};

// One pixel for every major coordinate from end to end, each within half a
// pixel of the ideal line, both end points drawn.
TEST_P(Lines, CoverOnePixelPerMajorStepCloseToTheIdealLine) {
    const Segment s = GetParam();
    line(s.x1, s.y1, s.x2, s.y2);
    const std::set<Point> points = inked();

    EXPECT_TRUE(points.count({s.x1, s.y1}));
    EXPECT_TRUE(points.count({s.x2, s.y2}));
    const int dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    // An exact diagonal counts as x-major; the thick line test uses the same rule, so there it
    // widens vertically.
    const bool x_major = std::abs(dx) >= std::abs(dy);
    // From (30,30) to (34,32) this is max(4, 2) + 1 = 5 pixels. A wrong count ends the test before
    // the per-pixel checks.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1));
    std::set<int> majors;
    for (auto [x, y] : points) {
        const int major = x_major ? x : y;
        majors.insert(major);
        // A single-point segment has no direction, and t below would divide by zero.
        if (dx == 0 && dy == 0) continue;
        // The fraction of the way along the major axis. For (30,30)-(34,32) the pixel at x = 31
        // has t = 0.25 and an ideal y of 30.5, so y = 30 and y = 31 both pass; the ties have a
        // test of their own.
        const double t = static_cast<double>(major - (x_major ? s.x1 : s.y1)) / (x_major ? dx : dy);
        const double ideal_minor = x_major ? s.y1 + t * dy : s.x1 + t * dx;
        EXPECT_LE(std::abs((x_major ? y : x) - ideal_minor), 0.5) << "pixel " << x << "," << y;
    }
    // As many distinct major coordinates as pixels means no two pixels share a step, and with the
    // count checked above no step is left out.
    EXPECT_EQ(majors.size(), points.size());
}

TEST_P(Lines, AreTheSameDrawnEitherWay) {
    const Segment s = GetParam();
    line(s.x1, s.y1, s.x2, s.y2);
    const std::set<Point> forward = inked();
    // Without the reset the second line would be drawn over the first, and pixels missing from it
    // would go unnoticed.
    platform::surface_reset();
    line(s.x2, s.y2, s.x1, s.y1);
    EXPECT_EQ(inked(), forward);
}

// The thick width adds the two neighbours across the major axis.
TEST_P(Lines, ThickWidthAddsBothNeighboursAcrossTheMajorAxis) {
    const Segment s = GetParam();
    line(s.x1, s.y1, s.x2, s.y2);
    const std::set<Point> thin = inked();
    platform::surface_reset();
    // Must follow the reset, which puts the line style back to solid and thin.
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(s.x1, s.y1, s.x2, s.y2);

    const bool x_major = std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1);
    std::set<Point> expected = thin;
    // Sides -1 and 1 shift the thin line up and down when it is x-major, left and right when it is
    // y-major. The thin line itself is already in the set.
    for (int side : {-1, 1})
        for (Point p : shifted(thin, x_major ? 0 : side, x_major ? side : 0)) expected.insert(p);
    EXPECT_EQ(inked(), expected);
}

// Covers level, upright, both diagonals, shallow and steep slopes, ends given in reverse, and a
// single point. All stay far enough from the edges that the thick versions are not clipped.
INSTANTIATE_TEST_SUITE_P(Segments, Lines,
                         ::testing::Values(Segment{10, 10, 20, 10}, Segment{10, 10, 10, 20},
                                           Segment{10, 10, 20, 20}, Segment{20, 10, 10, 20},
                                           Segment{30, 30, 34, 32}, Segment{100, 40, 60, 55},
                                           Segment{30, 5, 2, 40}, Segment{50, 50, 53, 90},
                                           Segment{7, 7, 7, 7}));

// At x = 1 and x = 3 the ideal line passes half-way between two pixels.
TEST_F(Surface, LineTiesGoAwayFromTheEndWithTheSmallerMajorCoordinate) {
    // Given from the far end on purpose. Counted from (0,0), y is 0.5 at x = 1 and 1.5 at x = 3,
    // and the ties go to 1 and 2, away from y = 0.
    line(4, 2, 0, 0);
    // The smaller y belongs to (12,0), so x falls from 12: 11.5 becomes 11 and 10.5 becomes 10.
    line(10, 4, 12, 0);  // y-major: ties at y = 1 and y = 3
    const std::set<Point> expected = {{0, 0},  {1, 1},  {2, 1},  {3, 2},  {4, 2},
                                      {12, 0}, {11, 1}, {11, 2}, {10, 3}, {10, 4}};
    EXPECT_EQ(inked(), expected);
}

TEST_F(Surface, ThickHorizontalAndVerticalLinesAreThreePixelsCentredAndEndSquare) {
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(10, 10, 20, 10);
    line(40, 10, 40, 20);
    // The width grows only across the line: x still runs 10..20 while y covers 9..11, with no
    // extra pixels beyond the ends.
    std::set<Point> expected = box_points(10, 9, 20, 11);
    expected.merge(box_points(39, 10, 41, 20));
    EXPECT_EQ(inked(), expected);
}

TEST_F(Surface, DottedLinesRepeatTwoOnTwoOffFromTheirFirstEndPoint) {
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    line(0, 5, 15, 5);
    line(15, 7, 0, 7);
    line(20, 0, 20, 7);
    // The pattern starts at the first argument pair, so unlike a solid line a dotted one depends
    // on the direction: from x = 15 leftwards it lights 15 and 14, and from x = 0 rightwards 0 and
    // 1.
    const std::set<Point> expected = {
        {0, 5},  {1, 5},  {4, 5},  {5, 5},  {8, 5}, {9, 5}, {12, 5}, {13, 5},  // left to right
        {15, 7}, {14, 7}, {11, 7}, {10, 7}, {7, 7}, {6, 7}, {3, 7},  {2, 7},   // right to left
        {20, 0}, {20, 1}, {20, 4}, {20, 5},                                    // downwards
    };
    EXPECT_EQ(inked(), expected);
}

TEST_F(Surface, DottedPatternRunsOnPastSixteenPixels) {
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    line(0, 0, 39, 0);
    // A period of four starting lit, checked over 40 pixels so that a pattern which stops or
    // restarts wrongly after 16 shows up.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(pixel_at(x, 0) != 0, x % 4 < 2) << "x " << x;
}

TEST_F(Surface, RectangleDrawsTheOutlineWithBothCornersInAnyCornerOrder) {
    setcolor(LIGHTRED);
    rectangle(10, 10, 20, 15);
    EXPECT_EQ(inked(), outline_points(10, 10, 20, 15));
    EXPECT_EQ(pixel_at(10, 10), unsigned{LIGHTRED});
    EXPECT_EQ(pixel_at(20, 15), unsigned{LIGHTRED});

    platform::surface_reset();
    rectangle(20, 15, 10, 10);
    EXPECT_EQ(inked(), outline_points(10, 10, 20, 15));
}

TEST_F(Surface, ThickRectangleLeavesItsOuterCornerPixels) {
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    rectangle(150, 100, 500, 350);
    // The border is three pixels wide, 149..151 on the left and 499..501 on the right, so the hole
    // starts at 152 and ends at 498.
    std::set<Point> expected = box_points(149, 99, 501, 351);
    for (Point p : box_points(152, 102, 498, 348)) expected.erase(p);
    // The thick sides end square at the given corners: the top covers x 150..500 and the left side
    // y 100..350, so neither reaches (149,99).
    for (Point corner : {Point{149, 99}, Point{501, 99}, Point{149, 351}, Point{501, 351}})
        expected.erase(corner);
    EXPECT_EQ(inked(), expected);
}

TEST_F(Surface, BarFillsEdgesIncludedInTheFillColourWithoutOutline) {
    setcolor(LIGHTRED);
    setfillstyle(SOLID_FILL, GREEN);
    // The current colour is light red, so a bar that drew an outline would fail the colour check
    // below.
    bar(9, 8, 5, 6);  // corners in any order
    EXPECT_EQ(inked(), box_points(5, 6, 9, 8));
    for (Point p : box_points(5, 6, 9, 8)) EXPECT_EQ(pixel_at(p.first, p.second), unsigned{GREEN});
}

TEST_F(Surface, EmptyFillFillsWithColourZero) {
    // A white ground is needed first, since colour zero on a blank surface could not be told from
    // no drawing at all.
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 9, 9);
    // The yellow given here must not show: an empty fill ignores its colour.
    setfillstyle(EMPTY_FILL, YELLOW);
    bar(2, 2, 7, 7);
    std::set<Point> expected = box_points(0, 0, 9, 9);
    for (Point p : box_points(2, 2, 7, 7)) expected.erase(p);
    EXPECT_EQ(inked(), expected);
}

// The dialog frame: fill 7, outline 8, depth 3 with the top drawn.
TEST_F(Surface, Bar3dFillsOutlinesTheFrontAndAddsDepthLinesRightAndTop) {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    setcolor(DARKGRAY);
    bar3d(200, 150, 450, 250, 3, 1);

    std::set<Point> outline = outline_points(200, 150, 450, 250);
    // The diagonals go one pixel right and one up per step, so at i = 3 they end on the back
    // edges, x = 453 and y = 147.
    for (int i = 1; i <= 3; ++i) {
        outline.insert({450 + i, 150 - i});  // upper right diagonal
        outline.insert({450 + i, 250 - i});  // lower right diagonal
        outline.insert({200 + i, 150 - i});  // upper left diagonal
    }
    for (int y = 147; y <= 247; ++y) outline.insert({453, y});  // back right edge
    for (int x = 203; x <= 453; ++x) outline.insert({x, 147});  // back top edge

    std::set<Point> expected = outline;
    // The fill is inset by one pixel on each side because the outline owns the border; the two
    // colour loops below rely on these sets not overlapping.
    expected.merge(box_points(201, 151, 449, 249));
    EXPECT_EQ(inked(), expected);
    for (Point p : outline) EXPECT_EQ(pixel_at(p.first, p.second), unsigned{DARKGRAY});
    for (Point p : box_points(201, 151, 449, 249))
        EXPECT_EQ(pixel_at(p.first, p.second), unsigned{LIGHTGRAY});
}

TEST_F(Surface, Bar3dWithoutTopKeepsTheRightSide) {
    // Left at the default settings after the reset, so the outline is white.
    bar3d(100, 100, 150, 130, 3, 0);
    EXPECT_EQ(pixel_at(153, 115), unsigned{WHITE});  // back right edge
    EXPECT_EQ(pixel_at(151, 99), unsigned{WHITE});   // its upper diagonal
    EXPECT_EQ(pixel_at(101, 99), 0u);                // no top
    EXPECT_EQ(pixel_at(125, 97), 0u);
}

// Arcs about (100, 100) with radius 25: the points at 0, 90, 180 and 270
// degrees are (125, 100), (100, 75), (75, 100) and (100, 125).
struct ArcCase {
    int start, end;
    bool at0, at90, at180, at270;
};
std::ostream& operator<<(std::ostream& out, const ArcCase& c) {
    return out << c.start << ".." << c.end;
}

class Arcs : public Surface, public ::testing::WithParamInterface<ArcCase> {};

// Only the four axis points are probed. Surface y grows downwards, so 90 degrees is the pixel
// above the centre, at y = 75.
TEST_P(Arcs, CountDegreesCounterClockwiseWithNinetyUp) {
    const ArcCase c = GetParam();
    arc(100, 100, c.start, c.end, 25);
    EXPECT_EQ(pixel_at(125, 100) != 0, c.at0);
    EXPECT_EQ(pixel_at(100, 75) != 0, c.at90);
    EXPECT_EQ(pixel_at(75, 100) != 0, c.at180);
    EXPECT_EQ(pixel_at(100, 125) != 0, c.at270);
}

// An end below the start gets a full turn added: 300 to 100 runs to 460, passing 360 and 450, so
// the points at 0 and 90 are drawn. Equal angles still draw their one point, and -90 counts as
// 270.
INSTANTIATE_TEST_SUITE_P(Ranges, Arcs,
                         ::testing::Values(ArcCase{0, 360, true, true, true, true},
                                           ArcCase{150, 210, false, false, true, false},
                                           ArcCase{330, 0, true, false, false,
                                                   false},  // wraps: 330..360
                                           ArcCase{0, 30, true, false, false, false},
                                           ArcCase{80, 100, false, true, false, false},
                                           ArcCase{260, 280, false, false, false, true},
                                           ArcCase{90, 90, false, true, false, false},
                                           ArcCase{300, 100, true, true, false, false},  // 300..460
                                           ArcCase{-90, 0, true, false, false, true}));

TEST_F(Surface, FullArcLiesOnTheCircleAndHasNoGaps) {
    arc(320, 240, 0, 360, 25);
    const std::set<Point> points = inked();
    for (auto [x, y] : points)
        EXPECT_NEAR(std::hypot(x - 320, y - 240), 25.0, 0.5) << x << "," << y;
    // Closed: every pixel has a neighbour on each side along the circle.
    for (auto [x, y] : points) {
        // Counts the lit pixels among the eight around this one; the test on dx and dy leaves out
        // the pixel itself. A gap in the circle would leave an end pixel with a single neighbour.
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                neighbours += (dx || dy) && points.count({x + dx, y + dy});
        EXPECT_GE(neighbours, 2) << x << "," << y;
    }
}

// The coil's parentheses: the left arc mirrors the two pieces on the right.
TEST_F(Surface, CoilArcsAreMirrorImagesMeetingTheStubEnds) {
    arc(320, 240, 150, 210, 25);
    const std::set<Point> left = inked();
    platform::surface_reset();
    // The right side crosses 0 degrees, so it is drawn as 330..360 and 0..30, which share the
    // pixel at 0 degrees.
    arc(320, 240, 330, 0, 25);
    arc(320, 240, 0, 30, 25);
    const std::set<Point> right = inked();

    std::set<Point> mirrored;
    // Mirroring about the centre column x = 320 maps x to 640 - x, so 345 becomes 295.
    for (auto [x, y] : right) mirrored.insert({640 - x, y});
    EXPECT_EQ(left, mirrored);
    EXPECT_TRUE(left.count({295, 240}));
    EXPECT_TRUE(right.count({345, 240}));
    // Thirty degrees either side of level reach 25 * sin 30 = 12.5 rows from the centre, hence at
    // most 13 after rounding.
    for (auto [x, y] : left) EXPECT_TRUE(x < 320 && std::abs(y - 240) <= 13) << x << "," << y;
}

// Drawing that reaches past an edge changes only the pixels on the surface:
// a wrap into the next row would change more.
struct ClipCase {
    // Also the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    // Stored as a function so that drawing happens inside the test, after the fixture's reset, and
    // not while the parameters are being built.
    std::function<void()> draw;
    // Distinct pixels, not writes: a pixel painted twice in one colour changes only once.
    std::uint64_t visible_pixels;
};
std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
    return out << c.name;
}

class Clipping : public Surface, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, KeepsOnlyThePixelsOnTheSurface) {
    // The reset does not return the counter to zero but adds the pixels it clears, so only a
    // difference is meaningful.
    const std::uint64_t before = platform::surface_changes();
    GetParam().draw();
    EXPECT_EQ(platform::surface_changes() - before, GetParam().visible_pixels);
}

// The expected counts are the visible overlap: x -5..5 leaves 0..5, six pixels, and the corner
// bars leave 10 x 10. The full outline is two rows of 640 and two columns of 478, the corners
// counted once. The far coordinates span more than a 32-bit int can hold, so a width taken in int
// would overflow.
INSTANTIATE_TEST_SUITE_P(
    Edges, Clipping,
    ::testing::Values(ClipCase{"LineLeft", [] { line(-5, 240, 5, 240); }, 6},
                      ClipCase{"LineRight", [] { line(634, 240, 645, 240); }, 6},
                      ClipCase{"LineTop", [] { line(320, -5, 320, 5); }, 6},
                      ClipCase{"LineBottom", [] { line(320, 474, 320, 485); }, 6},
                      ClipCase{"ThickLineJustAboveTop",
                               [] {
                                   setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
                                   // The centre row -1 is off the surface, but the thick line also
                                   // covers row 0. Rejecting the line by its centre would lose
                                   // these ten pixels.
                                   line(0, -1, 9, -1);
                               },
                               10},
                      ClipCase{"ThickSteepLineJustLeftOfTheSurface",
                               [] {
                                   setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
                                   line(-1, 10, -3, 20);  // x stays -1 for y 10..12
                               },
                               3},
                      ClipCase{"BarTopLeft", [] { bar(-10, -10, 9, 9); }, 100},
                      ClipCase{"BarBottomRight", [] { bar(630, 470, 700, 500); }, 100},
                      ClipCase{"BarFarOff", [] { bar(-2000000000, 700, 2000000000, 900); }, 0},
                      ClipCase{"RectangleAroundTheSurface", [] { rectangle(-1, -1, 640, 480); }, 0},
                      ClipCase{"RectangleOnTheEdges", [] { rectangle(0, 0, 639, 479); },
                               2 * 640 + 2 * 478},
                      ClipCase{"PixelsOff",
                               [] {
                                   // One pixel past each edge; an unchecked row offset would turn
                                   // (640,0) into (0,1).
                                   putpixel(-1, 0, WHITE);
                                   putpixel(640, 0, WHITE);
                                   putpixel(0, -1, WHITE);
                                   putpixel(0, 480, WHITE);
                               },
                               0},
                      ClipCase{"LineFromFarAway", [] { line(-2000000000, 0, 5, 0); }, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Surface, ArcCutByTheLeftEdgeDoesNotWrapAround) {
    arc(0, 240, 0, 360, 25);
    // The circle's rightmost column is 25, so anything further right has wrapped in from the
    // cut-off left half.
    for (auto [x, y] : inked()) EXPECT_LE(x, 25) << x << "," << y;
    EXPECT_EQ(pixel_at(0, 215), unsigned{WHITE});
    EXPECT_EQ(pixel_at(25, 240), unsigned{WHITE});
}

TEST_F(Surface, ChangesCountPixelsWhoseValueChanges) {
    // Returns how far one drawing call moves the counter. The calls below build on each other, so
    // their order matters.
    auto changes_by = [](const std::function<void()>& draw) {
        const std::uint64_t before = platform::surface_changes();
        draw();
        return platform::surface_changes() - before;
    };
    EXPECT_EQ(changes_by([] { putpixel(3, 3, YELLOW); }), 1u);
    EXPECT_EQ(changes_by([] { putpixel(3, 3, YELLOW); }), 0u);
    setfillstyle(SOLID_FILL, GREEN);
    EXPECT_EQ(changes_by([] { bar(10, 10, 19, 19); }), 100u);
    EXPECT_EQ(changes_by([] { bar(10, 10, 19, 19); }), 0u);
    // Columns 15..19 are already green from the bar before, so only 20..24 change: 5 x 10 = 50.
    EXPECT_EQ(changes_by([] { bar(15, 10, 24, 19); }), 50u);
    setcolor(GREEN);
    EXPECT_EQ(changes_by([] { line(10, 10, 19, 10); }), 0u);
    // Clearing counts as change too: 1 yellow pixel, 100 from the first bar and 50 from the
    // shifted one make 151.
    EXPECT_EQ(changes_by([] { platform::surface_reset(); }), 151u);
}

TEST_F(Surface, ResetRestoresTheDefaults) {
    // Moves every setting checked below away from its default, so that a reset which skips one is
    // noticed.
    setcolor(RED);
    setfillstyle(SOLID_FILL, BLUE);
    setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    putpixel(1, 1, RED);

    platform::surface_reset();
    EXPECT_TRUE(inked().empty());
    EXPECT_EQ(getcolor(), WHITE);
    line(0, 10, 9, 10);  // solid and one pixel wide
    EXPECT_EQ(inked(), box_points(0, 10, 9, 10));
    EXPECT_EQ(pixel_at(0, 10), unsigned{WHITE});
    // A one-pixel bar is enough to show that the fill is back to solid white.
    bar(0, 20, 0, 20);
    EXPECT_EQ(pixel_at(0, 20), unsigned{WHITE});
    outtextxy(0, 30, "\xDB");  // the full block: 8 x 8 at magnification 1
    // Ten line pixels, one bar pixel and the 64 of the block; a magnification still at 6 would
    // give far more.
    EXPECT_EQ(inked().size(), 10u + 1u + 64u);
}

TEST_F(Surface, ColoursAreTakenModuloSixteen) {
    // 16 + 3 is stored as 3, and getcolor returns the reduced value.
    setcolor(16 + CYAN);
    EXPECT_EQ(getcolor(), CYAN);
    putpixel(0, 0, 32 + YELLOW);
    EXPECT_EQ(getpixel(0, 0), unsigned{YELLOW});
}

TEST_F(Surface, PixelWriteAndReadAndTheLargestCoordinates) {
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    putpixel(639, 479, LIGHTMAGENTA);
    EXPECT_EQ(getpixel(639, 479), unsigned{LIGHTMAGENTA});
    EXPECT_EQ(pixel_at(639, 479), unsigned{LIGHTMAGENTA});
    // Reading off the surface gives 0, the same as a blank pixel, so the result alone cannot tell
    // the two apart.
    EXPECT_EQ(getpixel(640, 479), 0u);
    EXPECT_EQ(getpixel(-1, -1), 0u);
}

TEST(Palette, IsTheStandardSixteenColours) {
    const unsigned expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const platform::Rgb c = platform::kPalette[i];
        // Packs the three channels as 0xRRGGBB, so red 0xAA, green 0x55 and blue 0 compare as
        // 0xAA5500.
        EXPECT_EQ(unsigned{c.r} << 16 | unsigned{c.g} << 8 | c.b, expected[i]) << "colour " << i;
    }
}

}  // namespace
