// The pixel store: 640x480 palette indices and the count of pixel changes.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/raster.h"

namespace platform {

const Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {

std::uint8_t pixels[kWidth * kHeight];
std::uint64_t changes = 0;

bool inside(long long x, long long y) {
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
}

// Where the pixels x .. x + count - 1 of a row meet the surface; empty
// (first > last) when they miss it.
struct Span {
    long long first, last;
};
Span clip_span(long long x, long long count) {
    return {std::max(x, 0LL), std::min(x + count - 1, kWidth - 1LL)};
}

// How many of the count pixels at a differ from other(0) .. other(count - 1).
// Blocks of a fixed length with a byte-wide tally let the compiler vectorise
// the comparison.
constexpr long long kBlock = 64;
template <class Other>
std::uint64_t count_differing(const std::uint8_t* a, Other other, long long count) {
    std::uint64_t differing = 0;
    long long i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        std::uint8_t in_block = 0;  // at most 64
        for (long long j = 0; j < kBlock; ++j) in_block += a[i + j] != other(i + j) ? 1 : 0;
        differing += in_block;
    }
    for (; i < count; ++i) differing += a[i] != other(i);
    return differing;
}

}  // namespace

const std::uint8_t* surface_pixels() {
    return pixels;
}
std::uint64_t surface_changes() {
    return changes;
}

namespace raster {

void plot(long long x, long long y, std::uint8_t colour) {
    if (!inside(x, y)) return;
    std::uint8_t& pixel = pixels[y * kWidth + x];
    if (pixel != colour) {
        pixel = colour;
        ++changes;
    }
}

void fill_span(long long x0, long long x1, long long y, std::uint8_t colour) {
    if (y < 0 || y >= kHeight) return;
    const Span span = clip_span(x0, x1 - x0 + 1);
    if (span.first > span.last) return;
    std::uint8_t* row = pixels + y * kWidth + span.first;
    const long long count = span.last - span.first + 1;
    const std::uint64_t differing = count_differing(
        row, [colour](long long) { return colour; }, count);
    if (differing == 0) return;
    std::memset(row, colour, count);
    changes += differing;
}

void copy_span(long long x, long long y, const std::uint8_t* src, long long count) {
    if (y < 0 || y >= kHeight) return;
    const Span span = clip_span(x, count);
    if (span.first > span.last) return;
    std::uint8_t* row = pixels + y * kWidth + span.first;
    src += span.first - x;
    const long long n = span.last - span.first + 1;
    const std::uint64_t differing = count_differing(
        row, [src](long long i) { return src[i]; }, n);
    if (differing == 0) return;
    std::memcpy(row, src, n);
    changes += differing;
}

std::uint8_t read(long long x, long long y) {
    return inside(x, y) ? pixels[y * kWidth + x] : 0;
}

}  // namespace raster
}  // namespace platform
