/*
 * Front ends feed positions and button changes into state kept here, and the program reads it
 * through register-style calls. A feed call notes input only when something changes, while
 * mouse_interrupt notes a query first, even for a function number it does not handle.
 */
#include "platform/mouse_driver.h"

#include <algorithm>
#include <limits>

#include "platform/surface.h"
#include "platform/wait.h"

namespace platform {
namespace {

struct Button {
    bool down = false;
    int presses = 0;
    int releases = 0;
};

int mouse_x = 0;
int mouse_y = 0;
Button buttons[2];

bool is_button(int button) {
    return button == 0 || button == 1;
}

// A counter is read once: the caller gets what accumulated, the driver starts again.
std::int16_t take(int& counter) {
    const int count = counter;
    counter = 0;
    return static_cast<std::int16_t>(count);
}

// Stops at 32767, the largest count that fits the 16-bit register take fills; a further press
// leaves it there instead of turning it negative.
void count(int& counter) {
    counter = std::min(counter + 1, int{std::numeric_limits<std::int16_t>::max()});
}

}  // namespace

void mouse_interrupt(MouseRegisters& regs) {
    note_query();
    switch (regs.ax) {
        case 3:
            regs.bx =
                static_cast<std::int16_t>((buttons[0].down ? 1 : 0) | (buttons[1].down ? 2 : 0));
            regs.cx = static_cast<std::int16_t>(mouse_x);
            regs.dx = static_cast<std::int16_t>(mouse_y);
            break;
        case 5:
            // The button number is checked before it indexes the array, so 2 gives 0 and clears no
            // counter.
            regs.bx = is_button(regs.bx) ? take(buttons[regs.bx].presses) : 0;
            break;
        case 6:
            regs.bx = is_button(regs.bx) ? take(buttons[regs.bx].releases) : 0;
            break;
        default:
            break;
    }
}

void mouse_feed_position(int x, int y) {
    x = std::clamp(x, 0, kWidth - 1);
    y = std::clamp(y, 0, kHeight - 1);
    // Compared after clamping: at x 639, a report of x 700 in the same row is no new input.
    if (x == mouse_x && y == mouse_y) return;
    mouse_x = x;
    mouse_y = y;
    note_input();
}

void mouse_feed_button(int button, bool down) {
    if (!is_button(button) || buttons[button].down == down) return;
    Button& b = buttons[button];
    b.down = down;
    count(down ? b.presses : b.releases);
    note_input();
}

void mouse_reset() {
    mouse_x = 0;
    mouse_y = 0;
    buttons[0] = {};
    buttons[1] = {};
}

}  // namespace platform
