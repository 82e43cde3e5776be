// Keys of the window as the bytes a PC keyboard gives: printable characters
// come from text input (so the layout and Shift count), everything else from
// the key itself.
#pragma once

#include <SDL_keyboard.h>

#include <string>

namespace platform::window {

struct KeyPress {
    std::string bytes;           // what the key gives by itself, often nothing
    bool keeps_its_text = true;  // false with Alt or Ctrl held: the key types no character
};

// A key going down (or repeating). F11 is the window's own and is not handled here.
KeyPress translate_key_down(SDL_Keycode key, Uint16 modifiers);
// Typed text: the printable ASCII characters of it, in order.
std::string translate_text(const char* utf8);

}  // namespace platform::window
