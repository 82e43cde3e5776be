// Driver calls as the program makes them, for the tests of this folder.
#pragma once

#include "platform/mouse_driver.h"

namespace driver_query {

inline platform::MouseRegisters call(int ax, int bx = 0) {
    platform::MouseRegisters regs{static_cast<std::int16_t>(ax), static_cast<std::int16_t>(bx), 0,
                                  0};
    platform::mouse_interrupt(regs);
    return regs;
}

struct Status {
    int buttons, x, y;
    bool operator==(const Status&) const = default;
};

inline Status status() {
    const platform::MouseRegisters regs = call(3);
    return {regs.bx, regs.cx, regs.dx};
}

inline int presses(int button) {
    return call(5, button).bx;
}
inline int releases(int button) {
    return call(6, button).bx;
}

}  // namespace driver_query
