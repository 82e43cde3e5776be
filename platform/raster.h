// The pixel store behind the surface: every write goes through here, is
// clipped to the 640x480 surface and counts the pixels whose value changes.
// Coordinates are wide so that callers may add offsets to any int; colours
// are palette indices, 0 to 15.
#pragma once

#include <cstdint>

namespace platform::raster {

// One pixel; outside the surface nothing happens.
void plot(long long x, long long y, std::uint8_t colour);
// Pixels x0..x1 (x0 <= x1) of row y.
void fill_span(long long x0, long long x1, long long y, std::uint8_t colour);
// count pixels from src into row y, starting at x.
void copy_span(long long x, long long y, const std::uint8_t* src, long long count);
// Maps the whole store for writing at once where the system can (Linux 5.14
// and later): a page of it first read maps the shared zero page, and its
// first write then faults a second time, twice for every page of a picture.
void map_for_writing();
// The pixel at (x, y); 0 outside the surface.
std::uint8_t read(long long x, long long y);

}  // namespace platform::raster
