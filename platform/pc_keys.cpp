#include "platform/pc_keys.h"

namespace platform::pc_keys {
namespace {

constexpr char kPlainPrefix = 0;                              // prefix of function and keypad keys
constexpr char kCursorBlockPrefix = static_cast<char>(0xE0);  // prefix of the separate cursor block

// PC scan codes of the letters a..z.
constexpr unsigned char kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

std::string two_bytes(char prefix, int scan_code) {
    return {prefix, static_cast<char>(scan_code)};
}

// Scan code of a cursor key, or -1.
int cursor_scan_code(Key key) {
    switch (key) {
        case Key::home:
            return 71;
        case Key::up:
            return 72;
        case Key::page_up:
            return 73;
        case Key::left:
            return 75;
        case Key::right:
            return 77;
        case Key::end:
            return 79;
        case Key::down:
            return 80;
        case Key::page_down:
            return 81;
        case Key::insert:
            return 82;
        case Key::del:
            return 83;
        default:
            return -1;
    }
}

// Scan code of a cursor key held with Ctrl, or -1 where Ctrl changes nothing.
int ctrl_scan_code(Key key) {
    switch (key) {
        case Key::home:
            return 119;
        case Key::end:
            return 117;
        case Key::left:
            return 115;
        case Key::right:
            return 116;
        case Key::page_up:
            return 132;
        case Key::page_down:
            return 118;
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
            return two_bytes(kPlainPrefix, 134);
        default:
            break;
    }
    if (key >= Key::f1 && key <= Key::f10)
        return two_bytes(kPlainPrefix, 59 + (static_cast<int>(key) - static_cast<int>(Key::f1)));
    return two_bytes(on_keypad ? kPlainPrefix : kCursorBlockPrefix, cursor_scan_code(key));
}

std::string with_ctrl(Key key, bool on_keypad) {
    const int scan = ctrl_scan_code(key);
    if (scan < 0) return bytes(key, on_keypad);
    return two_bytes(on_keypad ? kPlainPrefix : kCursorBlockPrefix, scan);
}

std::string alt_letter(char letter) {
    letter = lower_letter(letter);
    if (letter < 'a' || letter > 'z') return {};
    return two_bytes(kPlainPrefix, kLetterScanCodes[letter - 'a']);
}

std::string ctrl_letter(char letter, bool shift) {
    letter = lower_letter(letter);
    if (letter < 'a' || letter > 'z') return {};
    const int control = letter - 'a' + 1;
    return std::string(1, static_cast<char>(shift ? 0x80 | control : control));
}

std::string printable(const char* utf8) {
    std::string text;
    for (const char* c = utf8; *c != '\0'; ++c)
        if (*c >= ' ' && *c <= '~') text += *c;
    return text;
}

}  // namespace platform::pc_keys
