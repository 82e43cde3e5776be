// The mouse driver (interrupt 33h): function 3 (position and buttons),
// 5 (press counter) and 6 (release counter). Front ends feed it.
#pragma once

#include <cstdint>

namespace platform {

struct MouseRegisters {
    std::int16_t ax, bx, cx, dx;
};
// Carries out driver function ax:
//   3: bx = buttons down (bit 0 left, bit 1 right), cx = x, dx = y;
//   5: in bx the button (0 left, 1 right); out bx = presses since the last
//      function-5 query for that button, then the counter is cleared;
//   6: the same for releases.
// Each call is a query for the wait accounting (wait.h).
void mouse_interrupt(MouseRegisters& regs);

// What front ends report. Positions are clamped into the 640x480 surface.
// Only a report that changes something is new input for the wait accounting
// (a button reported down twice is one press).
void mouse_feed_position(int x, int y);
void mouse_feed_button(int button, bool down);
// Position (0, 0), no button down, counters cleared.
void mouse_reset();

}  // namespace platform
