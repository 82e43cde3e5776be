// What a front end does for the platform. Exactly one front end is linked
// into each executable (the window for the editor, the script for tests and
// ladder-cli); none is chosen by a setting.
#pragma once

#include <cstdint>

namespace platform {

// Opens the picture (a window, or nothing for the script); false when that
// is impossible (no display).
bool front_end_open();
void front_end_close();
// Presents the surface if it changed since the last present, then waits
// until new input has been fed to the mouse driver or the keyboard.
void front_end_wait();
// The picture's title, given before initgraph opens the picture; the window
// shows it in its title bar. Empty until given.
void set_picture_title(const char* title);
const char* picture_title();
// Ends the program: closing graphics has already happened.
[[noreturn]] void end_program(int status);
// The front end's clock in milliseconds: the window's a steady clock, the
// script's one that only the script moves (advance_clock).
std::int64_t clock_ms();
// A wait that is still waiting at clock_ms() == ms ends then, as if input had
// come; -1 (the start value) sets no such time. Each time ends one wait only.
void wake_at(std::int64_t ms);
// What closing the window from the desktop does; the editor sets it so that
// it acts as the close button. Without one, closegraph() then end_program(0).
void set_close_handler(void (*handler)());

}  // namespace platform
