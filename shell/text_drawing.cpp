#include "shell/text_drawing.h"

#include <cstdint>
#include <string>

#include "console/chinese_text.h"
#include "console/latin_text.h"
#include "model/expect.h"
#include "shell/language.h"

namespace shell {

namespace {

void draw_chinese(int x, int y, const text::Text& t, int style, int color) {
    console::draw_chinese_text(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), t.gb2312,
                               static_cast<std::int16_t>(style), static_cast<std::int16_t>(color));
}

// The English text, or as many of its first letters as fit `room`: the
// fallback of a catalogue text too long for its place, which a checking
// build refuses outright.
std::string english_within(const text::Text& t, int style, int room) {
    LADDER_EXPECT(english_fits(t, style, room));
    std::string shown = t.english;
    while (console::latin_text_width(shown.c_str(), style) > room) shown.pop_back();
    return shown;
}

}  // namespace

bool english_fits(const text::Text& t, int style, int room) {
    return console::latin_text_width(t.english, style) <= room;
}

void draw_text(int x, int y, const text::Text& t, int style, int color, int room) {
    if (language() == Language::chinese) {
        draw_chinese(x, y, t, style, color);
        return;
    }
    console::draw_latin_text(x, y, english_within(t, style, room).c_str(), style, color);
}

void draw_centred_text(int x, int centre, int y, const text::Text& t, int style, int color,
                       int room) {
    if (language() == Language::chinese) {
        draw_chinese(x, y, t, style, color);
        return;
    }
    const std::string shown = english_within(t, style, room);
    console::draw_latin_text(centre - console::latin_text_width(shown.c_str(), style) / 2, y,
                             shown.c_str(), style, color);
}

}  // namespace shell
