/*
 * Turns SDL key codes and typed text into the bytes that go to the keyboard. A key press is tried
 * as an Alt letter, a Ctrl letter, a named key and then a keypad key, and the first match decides.
 * A key that matches none gives no bytes; its character, if it has one, arrives through the text
 * path unless Alt or Ctrl is held.
 */
#include "platform/frontend_window_keys.h"

#include <optional>

#include "platform/pc_keys.h"

namespace platform::window {
namespace {

using pc_keys::Key;

// The key of the main keyboard or the cursor block, if the editor knows it.
std::optional<Key> known_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_ESCAPE:
            return Key::escape;
        case SDLK_BACKSPACE:
            return Key::backspace;
        case SDLK_TAB:
            return Key::tab;
        case SDLK_HOME:
            return Key::home;
        case SDLK_UP:
            return Key::up;
        case SDLK_PAGEUP:
            return Key::page_up;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_END:
            return Key::end;
        case SDLK_DOWN:
            return Key::down;
        case SDLK_PAGEDOWN:
            return Key::page_down;
        case SDLK_INSERT:
            return Key::insert;
        case SDLK_DELETE:
            return Key::del;
        case SDLK_F12:
            return Key::f12;
        default:
            break;
    }
    // F1 to F10 map by their offset, so SDLK_F3 becomes Key::f1 + 2. Key::f1 to Key::f10 must
    // therefore stay consecutive and in order.
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return static_cast<Key>(static_cast<int>(Key::f1) + (key - SDLK_F1));
    return std::nullopt;
}

// A keypad key used for moving the cursor (Num Lock off), if it is one.
std::optional<Key> keypad_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_7:
            return Key::home;
        case SDLK_KP_8:
            return Key::up;
        case SDLK_KP_9:
            return Key::page_up;
        case SDLK_KP_4:
            return Key::left;
        case SDLK_KP_6:
            return Key::right;
        case SDLK_KP_1:
            return Key::end;
        case SDLK_KP_2:
            return Key::down;
        case SDLK_KP_3:
            return Key::page_down;
        case SDLK_KP_0:
            return Key::insert;
        case SDLK_KP_PERIOD:
            return Key::del;
        default:
            return std::nullopt;
    }
}

}  // namespace

KeyPress translate_key_down(SDL_Keycode key, Uint16 modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    // SDL's letter codes are the lowercase ASCII values whatever Shift does, so the casts below
    // give 'a' to 'z' and Shift is passed on separately.
    const bool letter = key >= SDLK_a && key <= SDLK_z;
    KeyPress press{.bytes = {}, .keeps_its_text = !alt && !ctrl};
    // Alt is tested before Ctrl, so a letter with both held gives the Alt bytes.
    if (alt && letter) {
        press.bytes = pc_keys::alt_letter(static_cast<char>(key));
    } else if (ctrl && letter) {
        press.bytes = pc_keys::ctrl_letter(static_cast<char>(key), shift);
    } else if (const std::optional<Key> known = known_key(key)) {
        press.bytes = ctrl ? pc_keys::with_ctrl(*known) : pc_keys::bytes(*known);
    } else if (const std::optional<Key> keypad = keypad_key(key);
               keypad && (modifiers & KMOD_NUM) == 0) {
        // With Num Lock on this is skipped and the bytes stay empty: the digit comes as text, and
        // bytes from here would add a cursor key to it.
        press.bytes = ctrl ? pc_keys::with_ctrl(*keypad, true) : pc_keys::bytes(*keypad, true);
    }
    return press;
}

std::string translate_text(const char* utf8) {
    return pc_keys::printable(utf8);
}

}  // namespace platform::window
