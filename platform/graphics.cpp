// The drawing operations of graphics.h and the current drawing state, on the
// pixel store. The pixel rules are written down in surface.h.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "platform/font8x8.h"
#include "platform/raster.h"
#include "platform/surface.h"

namespace platform {
namespace {

struct DrawingState {
    std::uint8_t colour = WHITE;
    std::uint8_t fill_colour = WHITE;
    bool dotted = false;
    bool thick = false;
    int magnification = 1;
};
DrawingState state;
OuttextWatch outtext_watch = nullptr;

constexpr unsigned kDottedPattern = 0xCCCC;  // bit 15 first: two pixels on, two off
constexpr int kLargestMagnification = 10;

std::uint8_t palette_index(int colour) {
    return static_cast<std::uint8_t>(colour & 0x0F);
}

// Nothing of the rectangle left..right, top..bottom lies on the surface.
bool misses_surface(long long left, long long top, long long right, long long bottom) {
    return right < 0 || left >= kWidth || bottom < 0 || top >= kHeight;
}

// Visits the pixels of the line from (x1, y1) to (x2, y2) that lie on the
// surface along its major axis, with each pixel's index counted from (x1, y1):
// for every major coordinate from end to end the pixel nearest the ideal line,
// a tie going to the one farther from the end with the smaller major
// coordinate, so a line and its reverse cover the same pixels. Being computed
// per step, the steps off the surface cost nothing.
template <class Visit>
void trace_line(long long x1, long long y1, long long x2, long long y2, Visit visit) {
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    long long major1 = x_major ? x1 : y1, minor1 = x_major ? y1 : x1;
    long long major2 = x_major ? x2 : y2, minor2 = x_major ? y2 : x2;
    const bool reversed = major1 > major2;
    if (reversed) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const long long length = major2 - major1, rise = std::llabs(minor2 - minor1);
    const long long minor_step = minor2 < minor1 ? -1 : 1;
    const long long major_limit = x_major ? kWidth : kHeight;
    const long long first = std::max(0LL, -major1),
                    last = std::min(length, major_limit - 1 - major1);
    for (long long step = first; step <= last; ++step) {
        // round(step * rise / length), halves rounded up; 128 bits hold any int
        // line. The grid's lines are straight: no division for them.
        const long long offset = rise == 0
                                     ? 0
                                     : static_cast<long long>((__int128{2} * step * rise + length) /
                                                              (__int128{2} * length));
        const long long major = major1 + step, minor = minor1 + minor_step * offset;
        visit(x_major ? major : minor, x_major ? minor : major, reversed ? length - step : step);
    }
}

void draw_line(long long x1, long long y1, long long x2, long long y2) {
    const std::uint8_t colour = state.colour;
    if (y1 == y2 && !state.dotted) {  // the same pixels as traced, as whole spans of rows
        const auto [left, right] = std::minmax(x1, x2);
        const long long spread = state.thick ? 1 : 0;
        for (long long y = y1 - spread; y <= y1 + spread; ++y)
            raster::fill_span(left, right, y, colour);
        return;
    }
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    trace_line(x1, y1, x2, y2, [&](long long x, long long y, long long index) {
        if (state.dotted && !(kDottedPattern & (0x8000u >> (index % 16)))) return;
        if (!state.thick) {
            raster::plot(x, y, colour);
        } else if (x_major) {
            for (long long d = -1; d <= 1; ++d) raster::plot(x, y + d, colour);
        } else {
            for (long long d = -1; d <= 1; ++d) raster::plot(x + d, y, colour);
        }
    });
}

long long degrees_mod_360(long long degrees) {
    return (degrees % 360 + 360) % 360;
}

// An arc's angles as from..to with 0 <= from < 360 and from <= to < from + 360,
// or the whole circle.
struct AngleRange {
    double from, to;

    bool contains(double angle) const {  // angle in [0, 360)
        constexpr double kSlack = 1e-9;  // atan2 of an axis point is not always exact
        auto within = [&](double a) { return a >= from - kSlack && a <= to + kSlack; };
        return within(angle) || within(angle + 360);
    }
};

AngleRange arc_range(int start, int end) {
    const long long span = static_cast<long long>(end) - start;
    if (span != 0 && span % 360 == 0) return {0, 360};
    const long long from = degrees_mod_360(start);
    return {static_cast<double>(from), static_cast<double>(from + degrees_mod_360(span))};
}

// The midpoint circle of radius r about the origin (decision 1 - r), each
// point given as (dx, dy) with dy counted upwards; points on the octant
// boundaries may come twice.
template <class Visit>
void trace_circle(long long r, Visit visit) {
    long long x = r, y = 0, decision = 1 - r;
    while (x >= y) {
        for (const auto& [px, py] : {std::pair{x, y}, std::pair{y, x}}) {
            visit(px, py);
            visit(-px, py);
            visit(px, -py);
            visit(-px, -py);
        }
        ++y;
        if (decision < 0) {
            decision += 2 * y + 1;
        } else {
            --x;
            decision += 2 * (y - x) + 1;
        }
    }
}

// The rectangle l..r, t..b in any corner order, as a top-left corner and a size.
struct Box {
    long long left, top, width, height;
};
Box box_of(int l, int t, int r, int b) {
    const auto [left, right] = std::minmax(l, r);
    const auto [top, bottom] = std::minmax(t, b);
    return {left, top, static_cast<long long>(right) - left + 1,
            static_cast<long long>(bottom) - top + 1};
}

// A saved image: this header, then its pixels row by row, one byte each.
struct ImageHeader {
    std::uint16_t width, height;
};
constexpr long long kLargestImageSide = 0xFFFF;

void draw_glyph(long long left, long long top, const std::uint8_t (&glyph)[8], long long n) {
    for (int row = 0; row < 8; ++row) {
        const unsigned bits = glyph[row];
        for (int column = 0; column < 8;) {
            if (!(bits & (0x80u >> column))) {
                ++column;
                continue;
            }
            const int run_start = column;
            while (column < 8 && (bits & (0x80u >> column))) ++column;
            const long long x0 = left + run_start * n, x1 = left + column * n - 1;
            for (long long y = top + row * n; y < top + (row + 1) * n; ++y)
                raster::fill_span(x0, x1, y, state.colour);
        }
    }
}

}  // namespace

void surface_reset() {
    raster::map_for_writing();
    for (int y = 0; y < kHeight; ++y) raster::fill_span(0, kWidth - 1, y, BLACK);
    state = DrawingState{};
}

void watch_outtext(OuttextWatch watch) {
    outtext_watch = watch;
}

}  // namespace platform

using namespace platform;

int getmaxx() {
    return kWidth - 1;
}
int getmaxy() {
    return kHeight - 1;
}

void setcolor(int colour) {
    state.colour = palette_index(colour);
}
int getcolor() {
    return state.colour;
}

void setfillstyle(int pattern, int colour) {
    state.fill_colour = palette_index(pattern == EMPTY_FILL ? BLACK : colour);
}

void setlinestyle(int linestyle, unsigned /*upattern*/, int thickness) {
    state.dotted = linestyle == DOTTED_LINE;
    state.thick = thickness == THICK_WIDTH;
}

void settextstyle(int /*font*/, int /*direction*/, int charsize) {
    state.magnification = std::clamp(charsize, 1, kLargestMagnification);
}

void bar(int left, int top, int right, int bottom) {
    const Box b = box_of(left, top, right, bottom);
    const long long first_row = std::max(b.top, 0LL),
                    last_row = std::min(b.top + b.height - 1, kHeight - 1LL);
    for (long long y = first_row; y <= last_row; ++y)
        raster::fill_span(b.left, b.left + b.width - 1, y, state.fill_colour);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    bar(left, top, right, bottom);
    rectangle(left, top, right, bottom);
    const long long d = depth, r = right;
    draw_line(r, top, r + d, top - d);
    draw_line(r + d, top - d, r + d, bottom - d);
    draw_line(r + d, bottom - d, r, bottom);
    if (topflag) {
        draw_line(left, top, left + d, top - d);
        draw_line(left + d, top - d, r + d, top - d);
    }
}

void line(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y2);
}

void rectangle(int left, int top, int right, int bottom) {
    draw_line(left, top, right, top);
    draw_line(right, top, right, bottom);
    draw_line(right, bottom, left, bottom);
    draw_line(left, bottom, left, top);
}

void arc(int x, int y, int stangle, int endangle, int radius) {
    const long long r = radius, cx = x, cy = y;
    if (r < 0 || misses_surface(cx - r, cy - r, cx + r, cy + r)) return;
    const AngleRange range = arc_range(stangle, endangle);
    trace_circle(r, [&](long long dx, long long dy) {
        double angle =
            std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
        if (range.contains(angle)) raster::plot(cx + dx, cy - dy, state.colour);
    });
}

void outtextxy(int x, int y, const char* textstring) {
    if (!textstring) return;
    if (outtext_watch) outtext_watch(textstring);
    const int n = state.magnification;
    const long long advance = 8LL * n;
    long long left = x;
    for (const char* c = textstring; *c && left < kWidth; ++c, left += advance) {
        if (left + advance > 0) draw_glyph(left, y, kFont8x8[static_cast<unsigned char>(*c)], n);
    }
}

void putpixel(int x, int y, int colour) {
    raster::plot(x, y, palette_index(colour));
}
unsigned getpixel(int x, int y) {
    return raster::read(x, y);
}

unsigned imagesize(int left, int top, int right, int bottom) {
    const Box b = box_of(left, top, right, bottom);
    if (b.width > kLargestImageSide || b.height > kLargestImageSide) return 0;
    return static_cast<unsigned>(sizeof(ImageHeader) + b.width * b.height);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!bitmap || imagesize(left, top, right, bottom) == 0) return;
    const Box b = box_of(left, top, right, bottom);
    const ImageHeader header{static_cast<std::uint16_t>(b.width),
                             static_cast<std::uint16_t>(b.height)};
    auto* out = static_cast<std::uint8_t*>(bitmap);
    std::memcpy(out, &header, sizeof header);
    out += sizeof header;
    const long long first_x = std::max(b.left, 0LL),
                    last_x = std::min(b.left + b.width - 1, kWidth - 1LL);
    for (long long y = b.top; y < b.top + b.height; ++y, out += b.width) {
        std::memset(out, 0, b.width);
        if (y >= 0 && y < kHeight && first_x <= last_x)
            std::memcpy(out + (first_x - b.left), surface_pixels() + y * kWidth + first_x,
                        last_x - first_x + 1);
    }
}

void putimage(int left, int top, const void* bitmap, int /*op: copy is the only mode*/) {
    if (!bitmap) return;
    const auto* in = static_cast<const std::uint8_t*>(bitmap);
    ImageHeader header;
    std::memcpy(&header, in, sizeof header);
    in += sizeof header;
    for (long long row = 0; row < header.height; ++row, in += header.width)
        raster::copy_span(left, top + row, in, header.width);
}
