#include "platform/keyboard.h"

#include <deque>

#include "platform/front_end.h"
#include "platform/wait.h"

namespace platform {
namespace {
std::deque<std::uint8_t> fifo;
std::uint64_t pushes = 0;

bool is_prefix(std::uint8_t byte) {
    return byte == 0 || byte == 0xE0;
}
}  // namespace

void keyboard_push(std::uint8_t byte) {
    fifo.push_back(byte);
    ++pushes;
    note_input();
}

std::uint64_t keyboard_pushes() {
    return pushes;
}

bool keyboard_take_special(std::uint8_t scan_code) {
    // A prefix and the byte after it are one key.
    for (std::size_t i = 0; i + 1 < fifo.size(); i += is_prefix(fifo[i]) ? 2 : 1) {
        if (is_prefix(fifo[i]) && fifo[i + 1] == scan_code) {
            fifo.erase(fifo.begin() + static_cast<std::ptrdiff_t>(i),
                       fifo.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return true;
        }
    }
    return false;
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
