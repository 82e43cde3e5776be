#include "platform/frontend_window_keys.h"

namespace platform::window {
namespace {

constexpr char kPlain = 0;                       // prefix of function and keypad keys
constexpr char kGrey = static_cast<char>(0xE0);  // prefix of the separate cursor block

std::string two_bytes(char prefix, int scan_code) {
    return {prefix, static_cast<char>(scan_code)};
}

// PC scan codes of the letters a..z.
constexpr unsigned char kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Keys that give one control byte.
int control_byte(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        default:
            return -1;
    }
}

// Scan code of a cursor-block key, or -1.
int cursor_scan_code(SDL_Keycode key) {
    switch (key) {
        case SDLK_HOME:
            return 71;
        case SDLK_UP:
            return 72;
        case SDLK_PAGEUP:
            return 73;
        case SDLK_LEFT:
            return 75;
        case SDLK_RIGHT:
            return 77;
        case SDLK_END:
            return 79;
        case SDLK_DOWN:
            return 80;
        case SDLK_PAGEDOWN:
            return 81;
        case SDLK_INSERT:
            return 82;
        case SDLK_DELETE:
            return 83;
        default:
            return -1;
    }
}

// Scan code of a keypad key used for moving the cursor (Num Lock off), or -1.
int keypad_scan_code(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_7:
            return 71;
        case SDLK_KP_8:
            return 72;
        case SDLK_KP_9:
            return 73;
        case SDLK_KP_4:
            return 75;
        case SDLK_KP_6:
            return 77;
        case SDLK_KP_1:
            return 79;
        case SDLK_KP_2:
            return 80;
        case SDLK_KP_3:
            return 81;
        case SDLK_KP_0:
            return 82;
        case SDLK_KP_PERIOD:
            return 83;
        default:
            return -1;
    }
}

int function_scan_code(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + (key - SDLK_F1);
    if (key == SDLK_F12) return 134;
    return -1;
}

}  // namespace

KeyPress translate_key_down(SDL_Keycode key, Uint16 modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    KeyPress press{.bytes = {}, .keeps_its_text = !alt};
    if (alt && key >= SDLK_a && key <= SDLK_z) {
        press.bytes = two_bytes(kPlain, kLetterScanCodes[key - SDLK_a]);
    } else if (const int byte = control_byte(key); byte >= 0) {
        press.bytes = std::string(1, static_cast<char>(byte));
    } else if (const int scan = cursor_scan_code(key); scan >= 0) {
        press.bytes = two_bytes(kGrey, scan);
    } else if (const int scan = function_scan_code(key); scan >= 0) {
        press.bytes = two_bytes(kPlain, scan);
    } else if (const int scan = keypad_scan_code(key); scan >= 0 && (modifiers & KMOD_NUM) == 0) {
        press.bytes = two_bytes(kPlain, scan);
    }
    return press;
}

std::string translate_text(const char* utf8) {
    std::string bytes;
    for (const char* c = utf8; *c != '\0'; ++c)
        if (*c >= ' ' && *c <= '~') bytes += *c;
    return bytes;
}

}  // namespace platform::window
