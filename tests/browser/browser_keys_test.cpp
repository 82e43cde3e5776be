/*
 * Holds the browser's key translation against the window's, so that a key gives the editor the
 * same bytes on both front ends. Two tests feed one key press to both translators, as key and code
 * strings on one side and as an SDL key code with modifiers on the other. The third mostly uses
 * fixed expected bytes, for typed characters and for keys that give none. All three also check
 * editor_key, which says whether the key is the editor's or is left to the browser.
 */
#include <gtest/gtest.h>

#include "platform/frontend_browser_keys.h"
#include "platform/frontend_window_keys.h"

namespace {

using platform::browser::translate_key_down;

// The same key as the browser reports it and as SDL does: the same bytes.
TEST(BrowserKeys, GiveTheBytesOfTheSameKeyInTheWindow) {
    struct Case {
        const char* key;
        const char* code;
        bool alt;
        SDL_Keycode sdl_key;
        Uint16 sdl_modifiers;
    };
    for (const Case& c : {
             // The key and code strings can disagree on purpose: "ArrowUp" with code "Numpad8" is
             // the keypad key acting as an arrow, paired with SDLK_KP_8 without KMOD_NUM. In the
             // last row the capital is already in the browser's "Q", while SDL reports SDLK_q and
             // a separate shift modifier.
             Case{"Enter", "Enter", false, SDLK_RETURN, 0},
             Case{"Enter", "NumpadEnter", false, SDLK_KP_ENTER, KMOD_NUM},
             Case{"Escape", "Escape", false, SDLK_ESCAPE, 0},
             Case{"Backspace", "Backspace", false, SDLK_BACKSPACE, 0},
             Case{"Tab", "Tab", false, SDLK_TAB, 0},
             Case{"ArrowUp", "ArrowUp", false, SDLK_UP, 0},
             Case{"ArrowLeft", "ArrowLeft", false, SDLK_LEFT, 0},
             Case{"PageDown", "PageDown", false, SDLK_PAGEDOWN, 0},
             Case{"Home", "Home", false, SDLK_HOME, 0},
             Case{"Delete", "Delete", false, SDLK_DELETE, 0},
             Case{"Insert", "Insert", false, SDLK_INSERT, 0},
             Case{"ArrowUp", "Numpad8", false, SDLK_KP_8, 0},
             Case{"Delete", "NumpadDecimal", false, SDLK_KP_PERIOD, 0},
             Case{"F1", "F1", false, SDLK_F1, 0},
             Case{"F5", "F5", false, SDLK_F5, 0},
             Case{"F6", "F6", false, SDLK_F6, 0},
             Case{"F10", "F10", false, SDLK_F10, 0},
             Case{"F12", "F12", false, SDLK_F12, 0},
             Case{"b", "KeyB", true, SDLK_b, KMOD_LALT},
             Case{"Q", "KeyQ", true, SDLK_q, KMOD_RALT | KMOD_SHIFT},
         }) {
        const std::string window_bytes =
            platform::window::translate_key_down(c.sdl_key, c.sdl_modifiers).bytes;
        // Without this check, a key unknown to both sides would pass by comparing two empty
        // strings.
        ASSERT_FALSE(window_bytes.empty()) << c.key;
        EXPECT_EQ(translate_key_down(c.key, c.code, c.alt, false).bytes, window_bytes)
            << c.key << " " << c.code;
        EXPECT_TRUE(translate_key_down(c.key, c.code, c.alt, false).editor_key) << c.key;
    }
}

// The editor's Ctrl keys give the window's bytes; the browser keeps the rest.
TEST(BrowserKeys, CtrlKeysOfTheEditorGiveTheWindowsBytes) {
    struct Case {
        const char* key;
        const char* code;
        bool shift;
        SDL_Keycode sdl_key;
        Uint16 sdl_modifiers;
    };
    for (const Case& c : {
             // Left and right Ctrl both occur among the SDL modifiers, while the browser side gets
             // a single ctrl flag. The shifted row passes shift as an argument of its own, next to
             // the capital in "S".
             Case{"x", "KeyX", false, SDLK_x, KMOD_LCTRL},
             Case{"z", "KeyZ", false, SDLK_z, KMOD_LCTRL},
             Case{"S", "KeyS", true, SDLK_s, KMOD_LCTRL | KMOD_LSHIFT},
             Case{"Home", "Home", false, SDLK_HOME, KMOD_LCTRL},
             Case{"End", "End", false, SDLK_END, KMOD_RCTRL},
         }) {
        const platform::browser::KeyDown down =
            translate_key_down(c.key, c.code, false, true, c.shift);
        EXPECT_EQ(down.bytes,
                  platform::window::translate_key_down(c.sdl_key, c.sdl_modifiers).bytes)
            << c.code;
        EXPECT_TRUE(down.editor_key) << c.code;
    }
    // Only editor_key is checked here, since that is what leaves the shortcut to the browser.
    EXPECT_FALSE(translate_key_down("w", "KeyW", false, true).editor_key)
        << "Ctrl+W closes the tab";
}

// Printable keys give their character, as the window's text input does;
// keys the editor does not know give nothing and keep the browser's meaning.
TEST(BrowserKeys, TypedCharactersAndOtherKeys) {
    struct Case {
        const char* key;
        const char* code;
        bool alt, ctrl;
        // The expected bytes stand in the table, because typed text reaches the window through
        // translate_text and not as a key code.
        std::string bytes;
        bool editor_key;
    };
    for (const Case& c : {
             // Empty bytes do not by themselves mean that the browser keeps the key: F11 gives
             // none and is still the editor's, unlike Ctrl+R or a lone Shift.
             Case{"x", "KeyX", false, false, platform::window::translate_text("x"), true},
             Case{"K", "KeyK", false, false, "K", true},
             Case{"~", "Backquote", false, false, "~", true},
             Case{" ", "Space", false, false, " ", true},
             Case{"\xC3\xA9", "KeyE", false, false, "", false},  // no PC byte for it
             Case{"r", "KeyR", false, true, "", false},          // Ctrl+R reloads, as ever
             Case{"1", "Digit1", true, false, "", false},        // Alt+digit gives nothing
             Case{"Shift", "ShiftLeft", false, false, "", false},
             Case{"F11", "F11", false, false, "", true},
         }) {
        const platform::browser::KeyDown down = translate_key_down(c.key, c.code, c.alt, c.ctrl);
        EXPECT_EQ(down.bytes, c.bytes) << c.code;
        EXPECT_EQ(down.editor_key, c.editor_key) << c.code;
    }
    // F11 acts through this flag instead of through bytes. F5 is the counterexample, a function
    // key that does give bytes and must leave the flag unset.
    EXPECT_TRUE(translate_key_down("F11", "F11", false, false).full_screen);
    EXPECT_FALSE(translate_key_down("F5", "F5", false, false).full_screen);
}

}  // namespace
