#include "platform/keyboard.h"

#include <deque>

#include "platform/front_end.h"
#include "platform/wait.h"

namespace platform {
namespace {
std::deque<std::uint8_t> fifo;
std::uint64_t pushes = 0;
}  // namespace

void keyboard_push(std::uint8_t byte) {
    fifo.push_back(byte);
    ++pushes;
    note_input();
}

std::uint64_t keyboard_pushes() {
    return pushes;
}

bool keyboard_empty() {
    return fifo.empty();
}

void keyboard_reset() {
    fifo.clear();
}

}  // namespace platform

int getch() {
    // Nothing typed yet: there is nothing to poll for, so wait for the next input at once.
    while (platform::keyboard_empty()) platform::front_end_wait();
    const std::uint8_t byte = platform::fifo.front();
    platform::fifo.pop_front();
    // A key read is new input seen: the queries of what the program does with
    // it count afresh, so none of them sleeps while more keys wait unread.
    platform::wait_reset();
    return byte;
}
