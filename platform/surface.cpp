// The pixel store: 640x480 palette indices and the count of pixel changes.
#include "platform/surface.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <sys/mman.h>

#include "platform/raster.h"

namespace platform {

const Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {

// On whole pages of the smallest size, for map_for_writing.
alignas(4096) std::uint8_t pixels[kWidth * kHeight];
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

// How many of the eight bytes of x are not zero.
std::uint64_t nonzero_bytes(std::uint64_t x) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    // Bit 7 of each byte that is not zero, and no other bit.
    const std::uint64_t high_bits = (((x & kLow7) + kLow7) | x) & ~kLow7;
    return (high_bits >> 7) * 0x0101010101010101 >> 56;
}

std::uint64_t eight_bytes(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// How many of the count pixels at a differ from those at b. Blocks of a fixed
// length with a byte-wide tally let the compiler vectorise the comparison;
// what is left, most of a short span, goes eight bytes at a time.
constexpr long long kBlock = 64;
std::uint64_t count_differing(const std::uint8_t* a, const std::uint8_t* b, long long count) {
    std::uint64_t differing = 0;
    long long i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        std::uint8_t in_block = 0;  // at most 64
        for (long long j = 0; j < kBlock; ++j) in_block += a[i + j] != b[i + j] ? 1 : 0;
        differing += in_block;
    }
    for (; i + 8 <= count; i += 8)
        differing += nonzero_bytes(eight_bytes(a + i) ^ eight_bytes(b + i));
    for (; i < count; ++i) differing += a[i] != b[i];
    return differing;
}

// A whole row of each colour, for a fill to be compared with: filled at the
// first fill, not carried by the program as 10 KB of data.
const std::uint8_t* solid_row(std::uint8_t colour) {
    static std::array<std::array<std::uint8_t, kWidth>, 16> rows;
    [[maybe_unused]] static const bool kFilled = [] {
        for (std::size_t c = 0; c < rows.size(); ++c) rows[c].fill(static_cast<std::uint8_t>(c));
        return true;
    }();
    return rows[colour & 15].data();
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
    const std::uint64_t differing = count_differing(row, solid_row(colour), count);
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
    const std::uint64_t differing = count_differing(row, src, n);
    if (differing == 0) return;
    std::memcpy(row, src, n);
    changes += differing;
}

void map_for_writing() {
#ifdef MADV_POPULATE_WRITE
    // Refused by an older kernel: the pages then fault as they are touched.
    ::madvise(pixels, sizeof pixels, MADV_POPULATE_WRITE);
#endif
}

std::uint8_t read(long long x, long long y) {
    return inside(x, y) ? pixels[y * kWidth + x] : 0;
}

}  // namespace raster
}  // namespace platform
