/*
 * Turns a key, or a letter held with Alt or Ctrl, into the byte string the program reads. Keys
 * with a control byte of their own yield just that byte; the rest yield a prefix and a scan code
 * found by the switches here. Letters are folded to lower case first, and other characters yield
 * an empty string. No state is kept between calls.
 */
#include "platform/pc_keys.h"

#include "platform/scan_codes.h"

namespace platform::pc_keys {
namespace {

constexpr char kPlainPrefix = 0;                              // prefix of function and keypad keys
constexpr char kCursorBlockPrefix = static_cast<char>(0xE0);  // prefix of the separate cursor block

// The braces build the string from two chars, so a zero prefix counts as content. Callers must go
// by its size, since a C string would end at that byte.
std::string two_bytes(char prefix, int scan_code) {
    return {prefix, static_cast<char>(scan_code)};
}

// Scan code of a cursor key, or -1.
int cursor_scan_code(Key key) {
    switch (key) {
        case Key::home:
            return scan_code::kHome;
        case Key::up:
            return scan_code::kUp;
        case Key::page_up:
            return scan_code::kPageUp;
        case Key::left:
            return scan_code::kLeft;
        case Key::right:
            return scan_code::kRight;
        case Key::end:
            return scan_code::kEnd;
        case Key::down:
            return scan_code::kDown;
        case Key::page_down:
            return scan_code::kPageDown;
        case Key::insert:
            return scan_code::kInsert;
        case Key::del:
            return scan_code::kDelete;
        default:
            return -1;
    }
}

// Scan code of a cursor key held with Ctrl, or -1 where Ctrl changes nothing.
int ctrl_scan_code(Key key) {
    switch (key) {
        case Key::home:
            return scan_code::kCtrlHome;
        case Key::end:
            return scan_code::kCtrlEnd;
        case Key::left:
            return scan_code::kCtrlLeft;
        case Key::right:
            return scan_code::kCtrlRight;
        case Key::page_up:
            return scan_code::kCtrlPageUp;
        case Key::page_down:
            return scan_code::kCtrlPageDown;
        default:
            return -1;
    }
}

char lower_letter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

std::string bytes(Key key, bool on_keypad) {
    switch (key) {
        case Key::enter:
            return "\r";
        case Key::escape:
            return "\x1B";
        case Key::backspace:
            return "\b";
        case Key::tab:
            return "\t";
        case Key::f12:
            return two_bytes(kPlainPrefix, scan_code::kF12);
        default:
            break;
    }
    // F1 to F10 run without a gap both in Key and in scan codes, so the offset carries over: F3
    // gives 59 + 2 = 61. F12 is 134, outside the run, hence its own case above.
    if (key >= Key::f1 && key <= Key::f10)
        return two_bytes(kPlainPrefix,
                         scan_code::kF1 + (static_cast<int>(key) - static_cast<int>(Key::f1)));
    // Only cursor keys get this far; a new Key needs a case above or in cursor_scan_code.
    return two_bytes(on_keypad ? kPlainPrefix : kCursorBlockPrefix, cursor_scan_code(key));
}

std::string with_ctrl(Key key, bool on_keypad) {
    const int scan = ctrl_scan_code(key);
    // Ctrl+Up, for one, has no code of its own and gives the plain bytes.
    if (scan < 0) return bytes(key, on_keypad);
    return two_bytes(on_keypad ? kPlainPrefix : kCursorBlockPrefix, scan);
}

std::string alt_letter(char letter) {
    letter = lower_letter(letter);
    if (letter < 'a' || letter > 'z') return {};
    return two_bytes(kPlainPrefix, scan_code::kLetters[letter - 'a']);
}

std::string ctrl_letter(char letter, bool shift) {
    letter = lower_letter(letter);
    if (letter < 'a' || letter > 'z') return {};
    const int control = letter - 'a' + 1;
    // S gives 18 + 1 = 19 (0x13), and 0x93 with Shift.
    return std::string(1, static_cast<char>(shift ? 0x80 | control : control));
}

std::string printable(const char* utf8) {
    std::string text;
    // Bytes of a multi-byte UTF-8 character fail one of the two tests whether char is signed or
    // not, so such characters drop out whole.
    for (const char* c = utf8; *c != '\0'; ++c)
        if (*c >= ' ' && *c <= '~') text += *c;
    return text;
}

}  // namespace platform::pc_keys
