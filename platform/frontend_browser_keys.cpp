#include "platform/frontend_browser_keys.h"

#include <optional>
#include <utility>

#include "platform/pc_keys.h"

namespace platform::browser {
namespace {

using pc_keys::Key;

// The browser's names of the keys the editor knows.
constexpr std::pair<std::string_view, Key> kNamedKeys[] = {
    {"Enter", Key::enter},    {"Escape", Key::escape},  {"Backspace", Key::backspace},
    {"Tab", Key::tab},        {"Home", Key::home},      {"ArrowUp", Key::up},
    {"PageUp", Key::page_up}, {"ArrowLeft", Key::left}, {"ArrowRight", Key::right},
    {"End", Key::end},        {"ArrowDown", Key::down}, {"PageDown", Key::page_down},
    {"Insert", Key::insert},  {"Delete", Key::del},     {"F1", Key::f1},
    {"F2", Key::f2},          {"F3", Key::f3},          {"F4", Key::f4},
    {"F5", Key::f5},          {"F6", Key::f6},          {"F7", Key::f7},
    {"F8", Key::f8},          {"F9", Key::f9},          {"F10", Key::f10},
    {"F12", Key::f12},
};

std::optional<Key> named_key(std::string_view key) {
    for (const auto& [name, named] : kNamedKeys)
        if (name == key) return named;
    return std::nullopt;
}

// The letter a..z of a key code "KeyA".."KeyZ" (where the key is, so Alt
// combinations do not depend on what the layout makes of Alt), or 0.
char letter_of_code(std::string_view code) {
    if (code.size() != 4 || code.substr(0, 3) != "Key") return 0;
    const char letter = code[3];
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : 0;
}

// The letters whose Ctrl keys the editor's shortcuts use.
bool editor_ctrl_letter(char letter) {
    return std::string_view("xcvznosf").find(letter) != std::string_view::npos;
}

}  // namespace

KeyDown translate_key_down(std::string_view key, std::string_view code, bool alt, bool ctrl,
                           bool shift) {
    KeyDown down;
    if (key == "F11") {
        down.full_screen = true;
    } else if (alt && letter_of_code(code) != 0) {
        down.bytes = pc_keys::alt_letter(letter_of_code(code));
    } else if (ctrl && editor_ctrl_letter(letter_of_code(code))) {
        down.bytes = pc_keys::ctrl_letter(letter_of_code(code), shift);
    } else if (const std::optional<Key> named = named_key(key)) {
        // The keypad's keys carry a code of their own; with Num Lock off
        // they are named like the cursor block.
        const bool on_keypad = code.substr(0, 6) == "Numpad";
        down.bytes =
            ctrl ? pc_keys::with_ctrl(*named, on_keypad) : pc_keys::bytes(*named, on_keypad);
    } else if (!alt && !ctrl) {
        down.bytes = pc_keys::printable(std::string(key).c_str());
        if (down.bytes.size() != 1) down.bytes.clear();  // a single character, not a key name
    }
    down.editor_key = down.full_screen || !down.bytes.empty();
    return down;
}

}  // namespace platform::browser
