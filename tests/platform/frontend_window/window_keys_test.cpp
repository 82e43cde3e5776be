/*
 * Checks how an SDL key press becomes the bytes a PC keyboard would give. A press is handled on
 * two routes: translate_key_down gives bytes for the keys and key combinations that have a code of
 * their own, and translate_text passes on the characters typed as text. The keeps_its_text flag
 * joins the two, telling whether the text that belongs to a press still counts. A plain letter
 * therefore yields no bytes on the first route, or it would arrive twice.
 */
#include <gtest/gtest.h>

#include "platform/frontend_window_keys.h"

namespace {

using platform::window::translate_key_down;
using platform::window::translate_text;

TEST(WindowKeys, KeysBecomeTheBytesOfAPcKeyboard) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        std::string bytes;
    };
    // Expected where the press itself gives no bytes, as for a plain letter or keypad 8 with Num
    // Lock on.
    const std::string none;
    const auto grey = [](int scan) { return std::string{'\xE0', static_cast<char>(scan)}; };
    // Built from a list of characters because a literal starting with a zero byte would convert to
    // an empty string.
    const auto plain = [](int scan) { return std::string{'\0', static_cast<char>(scan)}; };
    for (const Case& c : {Case{SDLK_RETURN, 0, "\r"},
                          Case{SDLK_KP_ENTER, KMOD_NUM, "\r"},
                          Case{SDLK_ESCAPE, 0, "\x1B"},
                          Case{SDLK_BACKSPACE, 0, "\b"},
                          Case{SDLK_TAB, 0, "\t"},
                          Case{SDLK_UP, 0, grey(72)},
                          Case{SDLK_DOWN, 0, grey(80)},
                          Case{SDLK_LEFT, 0, grey(75)},
                          Case{SDLK_RIGHT, 0, grey(77)},
                          Case{SDLK_HOME, 0, grey(71)},
                          Case{SDLK_END, 0, grey(79)},
                          Case{SDLK_PAGEUP, 0, grey(73)},
                          Case{SDLK_PAGEDOWN, 0, grey(81)},
                          Case{SDLK_INSERT, 0, grey(82)},
                          Case{SDLK_DELETE, KMOD_SHIFT, grey(83)},
                          Case{SDLK_F1, 0, plain(59)},
                          Case{SDLK_F10, 0, plain(68)},
                          Case{SDLK_F12, 0, plain(134)},
                          Case{SDLK_KP_8, 0, plain(72)},
                          Case{SDLK_KP_PERIOD, 0, plain(83)},
                          Case{SDLK_KP_8, KMOD_NUM, none},
                          Case{SDLK_b, KMOD_LALT, plain(48)},
                          Case{SDLK_q, KMOD_RALT, plain(16)},
                          Case{SDLK_m, KMOD_LALT | KMOD_SHIFT, plain(50)},
                          Case{SDLK_a, 0, none},
                          Case{SDLK_a, KMOD_SHIFT, none},
                          Case{SDLK_1, KMOD_LALT, none},
                          Case{SDLK_LSHIFT, KMOD_LSHIFT, none},
                          Case{SDLK_x, KMOD_LCTRL, "\x18"},
                          Case{SDLK_a, KMOD_RCTRL, "\x01"},
                          Case{SDLK_z, KMOD_LCTRL | KMOD_CAPS, "\x1A"},
                          Case{SDLK_s, KMOD_LCTRL, "\x13"},
                          Case{SDLK_s, KMOD_LCTRL | KMOD_LSHIFT, "\x93"},
                          Case{SDLK_HOME, KMOD_LCTRL, grey(119)},
                          Case{SDLK_END, KMOD_RCTRL, grey(117)},
                          Case{SDLK_KP_7, KMOD_LCTRL, plain(119)},
                          Case{SDLK_UP, KMOD_LCTRL, grey(72)},
                          Case{SDLK_F5, KMOD_LCTRL, plain(63)},
                          Case{SDLK_1, KMOD_LCTRL, none}}) {
        // Both sides are std::string, so the comparison takes in the length and a leading zero
        // byte counts.
        EXPECT_EQ(translate_key_down(c.key, c.modifiers).bytes, c.bytes) << SDL_GetKeyName(c.key);
    }
}

TEST(WindowKeys, AltKeysTypeNoCharacter) {
    EXPECT_FALSE(translate_key_down(SDLK_b, KMOD_LALT).keeps_its_text);
    EXPECT_FALSE(translate_key_down(SDLK_1, KMOD_RALT).keeps_its_text);
    EXPECT_TRUE(translate_key_down(SDLK_b, KMOD_SHIFT | KMOD_CAPS).keeps_its_text);
    EXPECT_TRUE(translate_key_down(SDLK_b, KMOD_MODE).keeps_its_text);  // AltGr types its character
}

TEST(WindowKeys, CtrlKeysTypeNoCharacter) {
    // Ctrl+Shift+S has a byte of its own, 0x93, which is 0x13 with the top bit set; its text must
    // not follow.
    EXPECT_FALSE(translate_key_down(SDLK_s, KMOD_LCTRL | KMOD_LSHIFT).keeps_its_text);
    EXPECT_FALSE(translate_key_down(SDLK_1, KMOD_RCTRL).keeps_its_text);
}

TEST(WindowKeys, TextKeepsOnlyPrintableAscii) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    // The accented letter is two UTF-8 bytes, both above 0x7E, so both go and only the x after
    // them stays.
    for (const Case& c : {Case{"aZ0 ~", "aZ0 ~"}, Case{"\xC3\xA9x", "x"}, Case{"\xE4\xB8\xAD", ""},
                          Case{"\t\x7F", ""}}) {
        EXPECT_EQ(translate_text(c.text), c.bytes) << c.text;
    }
}

}  // namespace
