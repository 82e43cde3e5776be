// KEYBORD: the one-line text field of the dialogs.
#pragma once

#include <cstdint>

// Clears the field at (x, y), reads keys into Str (maxc + 1 bytes) until
// Enter (after a character), Esc (empty result) or maxc characters.
void GetData(std::int16_t x, std::int16_t y, char* Str, std::int16_t maxc);
