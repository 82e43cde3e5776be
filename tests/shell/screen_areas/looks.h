// What the message box and the status bar should show, drawn afresh from the
// drawing primitives so that a scenario can compare the screen with it.
// Drawing a look resets the surface: take what the scenario showed first.
#pragma once

#include <cstdint>
#include <vector>

#include "console/chinese_text.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "shell/status_bar.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_session.h"

namespace looks {

// The caption strip and the message band of a message box at (200, 150).
struct BoxText {
    std::vector<std::uint8_t> caption, message;
    bool operator==(const BoxText&) const = default;
};

inline BoxText box_text_on_screen() {
    return {scenario::region(201, 150, 449, 165), scenario::region(201, 166, 449, 209)};
}

inline BoxText box_text_drawn(const char* caption, const char* gb2312, int chars) {
    const scenario::ReferenceDrawing reference;
    platform::surface_reset();
    setfillstyle(SOLID_FILL, BLUE);
    bar(201, 150, 449, 165);
    setcolor(YELLOW);
    outtextxy(204, 154, caption);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(201, 166, 449, 209);
    console::draw_chinese_text(static_cast<std::int16_t>(325 - 8 * chars), 180, gb2312, 0, WHITE);
    return box_text_on_screen();
}

// Inside the status bar.
inline std::vector<std::uint8_t> status_bar_on_screen() {
    return scenario::region(9, 457, 630, 469);
}

inline std::vector<std::uint8_t> status_bar_drawn(const shell::text::Text& message) {
    platform::surface_reset();
    shell::clear_status();
    shell::show_status(message);
    return status_bar_on_screen();
}

inline bool status_bar_clear() {
    return scenario::all_pixels(9, 457, 630, 469, LIGHTGRAY);
}

// The blue caption strip of a window at (200, 150) is on the screen.
inline bool window_open() {
    return scenario::all_pixels(201, 150, 449, 152, BLUE);
}

}  // namespace looks
