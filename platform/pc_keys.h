// The bytes a PC keyboard gives for the keys the editor knows, whatever a
// front end calls them (SDL's key codes, the browser's key names): one
// control byte, or a prefix and the key's scan code. So every front end
// hands the program the same bytes for the same key.
#pragma once

#include <string>

namespace platform::pc_keys {

enum class Key {
    enter,
    escape,
    backspace,
    tab,
    home,
    up,
    page_up,
    left,
    right,
    end,
    down,
    page_down,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f12,
};

// The key's bytes. The cursor keys give the prefix 0xE0 on the separate
// cursor block and 0 on the keypad (Num Lock off); function keys give 0.
std::string bytes(Key key, bool on_keypad = false);
// The key held with Ctrl. Home, End, Left, Right, Page Up and Page Down
// give their own scan codes (Ctrl+Home 119, Ctrl+End 117 ...); the others
// give what they give alone.
std::string with_ctrl(Key key, bool on_keypad = false);
// Alt with a letter a..z of either case: 0 and the letter's scan code;
// nothing for any other character.
std::string alt_letter(char letter);
// Ctrl with a letter a..z of either case: its control byte 1..26. A PC gives
// Ctrl+Shift+letter the same byte; here Shift sets bit 7 (0x81..0x9A), a
// byte that no other key gives and that line input never takes, so that
// Ctrl+Shift+S can differ from Ctrl+S. Nothing for any other character.
std::string ctrl_letter(char letter, bool shift = false);
// Typed text: its printable ASCII characters, in order.
std::string printable(const char* utf8);

}  // namespace platform::pc_keys
