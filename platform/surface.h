// The raster behind graphics.h: 640x480 palette indices plus the current
// drawing state, and a change counter that tells front ends when to present.
//
// Pixel rules of the drawing operations:
// - Everything is clipped to 0..639 x 0..479; coordinates may be anywhere.
//   Colours are taken modulo 16.
// - line: for every coordinate along the major axis (x when |dx| >= |dy|,
//   else y) from end to end, both ends included, the pixel nearest the ideal
//   line; a tie goes to the pixel farther from the end with the smaller major
//   coordinate, so a line and its reverse are the same pixels. The dotted
//   style is the 16-bit pattern 0xCCCC (two pixels on, two off), bit 15
//   first, one bit a pixel, starting afresh at the first end point of every
//   line. The thick width paints each pixel of the thin line and its two
//   neighbours across the major axis (above and below for x-major lines, left
//   and right otherwise); its ends are cut square at the end points, nothing
//   reaches beyond them.
// - rectangle: the four lines (l,t)-(r,t), (r,t)-(r,b), (r,b)-(l,b),
//   (l,b)-(l,t) in the current style, so both corners are drawn; in the thick
//   width each outer corner pixel stays unpainted.
// - arc: angles in degrees, counter-clockwise from the positive x axis, 90
//   pointing up. The range runs from the start angle up to the end angle; an
//   end below the start wraps through 0 (330 to 0 is 330..360), equal angles
//   are that one direction, and an end a whole number of turns from the start
//   is the full circle. The pixels are the points of the midpoint circle
//   (decision 1 - r) whose angle from the centre lies in the range, ends
//   included. Arcs are always solid and one pixel wide.
// - bar: the rectangle, edges included, in the fill colour, corners in any
//   order; no outline. EMPTY_FILL fills with colour 0.
// - bar3d(l,t,r,b,d,top): the bar, then in the current colour and line style
//   the front face as rectangle, the right side (r,t)-(r+d,t-d)-(r+d,b-d)-(r,b)
//   and, when top is non-zero, the top (l,t)-(l+d,t-d)-(r+d,t-d).
// - outtextxy: the built-in 8x8 font (font8x8.h) horizontally, the top-left
//   of the first glyph at (x, y); every glyph pixel is an n x n block; only
//   ink is drawn, in the current colour; each character advances 8n pixels.
//   settextstyle's font and direction are ignored; n is its size held to 1..10.
// - imagesize/getimage/putimage: an image is a 4-byte header (16-bit width,
//   then 16-bit height, in the machine's byte order) and then one byte a
//   pixel, row by row. Pixels off the surface are saved as 0 and not put
//   back. A side longer than 65535 gives size 0, and getimage then writes
//   nothing. putimage always copies; a null image draws nothing.
// - surface_changes() counts the pixels whose value changed: writing the value
//   a pixel already has does not count. It never goes down.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Rgb {
    std::uint8_t r, g, b;
};
// The standard 16-colour palette.
extern const Rgb kPalette[16];

// Row-major palette indices, kWidth * kHeight of them.
const std::uint8_t* surface_pixels();
// Grows by one for every change of a pixel's value.
std::uint64_t surface_changes();
// Back to the state right after start: all pixels 0 and every setting at its
// default (colour 15, solid fill in 15, solid one-pixel lines, magnification 1).
void surface_reset();

// Called with each string outtextxy is given, before it is drawn, so that a
// test can see every text that reaches the 8x8 font; none by default.
using OuttextWatch = void (*)(const char* text);
void watch_outtext(OuttextWatch watch);

}  // namespace platform
