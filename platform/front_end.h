// What a front end does for the platform. A front end is a table of
// functions; the executable's main installs one before graphics start (the
// window for the editor, the script for tests and ladder-cli, the page for the
// browser build). The platform only calls through the installed table, so it
// never depends on a front end: each front end depends on the platform.
#pragma once

#include <cstdint>

namespace platform {

struct FrontEnd {
    // Opens the picture (a window, or nothing for the script); false when that
    // is impossible (no display).
    bool (*open)();
    void (*close)();
    // Presents the surface if it changed since the last present, then waits
    // until new input has been fed to the mouse driver or the keyboard.
    void (*wait)();
    // Ends the program: closing graphics has already happened. Does not return.
    void (*end_program)(int status);
    // clock_ms and wake_at below.
    std::int64_t (*clock_ms)();
    void (*wake_at)(std::int64_t ms);
};

// Every later call below goes to this front end. Until one is installed the
// picture cannot be opened and waiting ends the program.
void install_front_end(const FrontEnd& front_end);

bool front_end_open();
void front_end_close();
void front_end_wait();
// Runs at the start of every front_end_wait (null: nothing), for what the
// program keeps current while it waits for input.
void set_wait_hook(void (*hook)());
[[noreturn]] void end_program(int status);

// The picture's title, given before initgraph opens the picture; the window
// shows it in its title bar. Empty until given. A title given while the
// picture is open is shown from the front end's next wait.
void set_picture_title(const char* title);
const char* picture_title();
// Counts the titles given so far, so a front end sees when to show a new one.
std::uint64_t picture_title_changes();
// The front end's clock in milliseconds: the window's a steady clock, the
// script's one that only the script moves (advance_clock).
std::int64_t clock_ms();
// A wait that is still waiting at clock_ms() == ms ends then, as if input had
// come; -1 (the start value) sets no such time. Each time ends one wait only.
void wake_at(std::int64_t ms);

// What closing the window from the desktop does; the editor sets it so that
// it acts as the close button. Without one, closegraph() then end_program(0).
void set_close_handler(void (*handler)());
// Carries out that close request (front ends call it).
void close_requested();

}  // namespace platform
