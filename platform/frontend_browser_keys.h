// Keys of the page as the bytes a PC keyboard gives, from what the browser
// says of a key going down: its key (what it means in the layout, "Enter",
// "F5", "a"), its code (where it is, "Numpad8") and the modifiers held. The
// same keys give the same bytes as in the window.
#pragma once

#include <string>
#include <string_view>

namespace platform::browser {

struct KeyDown {
    std::string bytes;         // for the keyboard, often nothing
    bool full_screen = false;  // F11: the page's picture goes full screen and back
    bool editor_key = false;   // the browser's own meaning of the key must not happen
};

// Ctrl gives bytes only with the letters the editor answers to (X C V Z N O
// S F, Shift+S); every other Ctrl key keeps the browser's meaning.
KeyDown translate_key_down(std::string_view key, std::string_view code, bool alt, bool ctrl,
                           bool shift = false);

}  // namespace platform::browser
