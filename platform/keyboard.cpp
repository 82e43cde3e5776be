#include "platform/keyboard.h"

#include <deque>

#include "platform/front_end.h"
#include "platform/wait.h"

namespace platform {
namespace {
std::deque<std::uint8_t> fifo;
}

void keyboard_push(std::uint8_t byte) {
    fifo.push_back(byte);
    note_input();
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
    return byte;
}
