// The one-line text field of the dialogs.
#include "console/line_input.h"

#include <string_view>
#include <utility>

#include "console/mouse_cursor.h"
#include "console/screen_session.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace console {

namespace {

constexpr int kEsc = kKeyEscape, kEnter = kKeyEnter, kBackspace = 8, kSpace = 32;

// A special key comes as two bytes: one of these, then its scan code.
bool is_key_prefix(int c) {
    return c == 0 || c == 0xE0;
}

// Reads keys until one the field takes: Esc, Enter (only after a character),
// Backspace, space, a digit, a letter, which comes back in upper case, or a
// character of `punctuation`. An upper-case letter or punctuation counts only
// as typed: the scan code after a prefix is never one (Up is 72, "H"; F7 is
// 65, "A"; Delete's 83 "S"). No byte from 0x80 up is among them.
int next_accepted_key(bool field_has_text, std::string_view punctuation) {
    bool after_prefix = false;
    for (;;) {
        const int c = read_key();
        const bool scan_code = std::exchange(after_prefix, is_key_prefix(c) && !after_prefix);
        if (c == kEsc || c == kBackspace || c == kSpace || (c >= '0' && c <= '9')) return c;
        if (c == kEnter && field_has_text) return c;
        if (c >= 'a' && c <= 'z' && !scan_code) return c - ('a' - 'A');
        if (c >= 'A' && c <= 'Z' && !scan_code) return c;
        if (c > kSpace && c < 0x80 && punctuation.find(static_cast<char>(c)) != punctuation.npos &&
            !scan_code)
            return c;
    }
}

}  // namespace

void read_text_field(std::int16_t x, std::int16_t y, char* entered_text, std::int16_t max_chars,
                     const char* punctuation) {
    int i = 0;
    const int colour = getcolor();
    const int field_width = 8 * max_chars;
    setfillstyle(SOLID_FILL, WHITE);
    erase_cursor();
    bar(x, y, x + field_width + 4, y + 16);
    setcolor(BLACK);
    while (i < max_chars) {
        const int c = next_accepted_key(i > 0, punctuation);
        if (c == kEsc) {
            i = 0;
            break;
        }
        if (c == kEnter) break;
        if (c == kBackspace) {
            if (i > 0) --i;
            const int cell = x + 4 + 8 * i;
            bar(cell, y, cell + 8, y + 16);
            continue;
        }
        entered_text[i] = static_cast<char>(c);
        const char text[2] = {static_cast<char>(c), '\0'};
        outtextxy(x + 4 + 8 * i, y + 6, text);
        ++i;
    }
    entered_text[i] = '\0';
    setcolor(colour);
    note_pointer_position();
    draw_cursor_at(noted_pointer().x, noted_pointer().y);
}

int read_key_code() {
    const int byte = read_key();
    if (!is_key_prefix(byte)) return byte;
    return kScanKey + read_key();
}

void push_key_code(int code) {
    if (code >= kScanKey) platform::keyboard_push(0);
    platform::keyboard_push(static_cast<std::uint8_t>(code & 0xFF));
}

}  // namespace console
