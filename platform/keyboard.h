// The keyboard: a FIFO of bytes. A special key gives two bytes, 0 (or 0xE0)
// then its PC scan code; Alt+letter gives 0 and the letter's scan code.
#pragma once

#include <cstdint>

// Reads one byte without echo; blocks (presenting first) while none is buffered.
int getch();

namespace platform {
void keyboard_push(std::uint8_t byte);
bool keyboard_empty();
// How many bytes have been pushed since the start: a reader sees that a key came.
std::uint64_t keyboard_pushes();
void keyboard_reset();
}  // namespace platform
