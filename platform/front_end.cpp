/*
 * Forwards the platform's requests to the function table installed last. Until one is installed a
 * built-in table answers: opening fails, the clock reads 0 and waiting exits with status 1. A
 * close request goes to the registered handler, or without one closes graphics and ends the
 * program.
 */
#include "platform/front_end.h"

#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"

namespace platform {
namespace {

bool no_picture() {
    return false;
}

void nothing_to_close() {}

void nothing_to_wait_for() {
    std::fputs("waiting for input without a front end\n", stderr);
    std::exit(1);
}

void exit_now(int status) {
    std::exit(status);
}

std::int64_t no_clock() {
    return 0;
}

void nothing_to_wake(std::int64_t) {}

constexpr FrontEnd kNone{no_picture, nothing_to_close, nothing_to_wait_for,
                         exit_now,   no_clock,         nothing_to_wake};

// Only the address is kept, so an installed table must outlive every call made through it.
const FrontEnd* installed = &kNone;
void (*close_handler)() = nullptr;
void (*wait_hook)() = nullptr;

}  // namespace

void install_front_end(const FrontEnd& front_end) {
    installed = &front_end;
}

bool front_end_open() {
    return installed->open();
}

void front_end_close() {
    installed->close();
}

void set_wait_hook(void (*hook)()) {
    wait_hook = hook;
}

void front_end_wait() {
    // The hook runs first, so what it draws is in the picture this wait presents.
    if (wait_hook != nullptr) wait_hook();
    installed->wait();
}

void end_program(int status) {
    installed->end_program(status);
    std::exit(status);  // a front end's end_program must not return; if it did, end here
}

std::int64_t clock_ms() {
    return installed->clock_ms();
}

void wake_at(std::int64_t ms) {
    installed->wake_at(ms);
}

void set_close_handler(void (*handler)()) {
    close_handler = handler;
}

void close_requested() {
    if (close_handler == nullptr) {
        closegraph();
        end_program(0);
    }
    close_handler();
}

}  // namespace platform
