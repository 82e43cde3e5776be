// Where the toolbar, the menus and the dialogs sit on the screen, a few
// gestures made of them, and ways to see what a window shows.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shell/dialogs.h"
#include "shell/status_bar.h"
#include "shell/text_drawing.h"
#include "shell/texts.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_session.h"
#include "tests/support/temp_folder.h"

namespace editor_checks {

using scenario::Point;
using scenario::Script;

// The places of tests/support, by their short names here.
using scenario::kNameCancel;
using scenario::kNameField;
using scenario::kNameOk;
using scenario::menu_item;
using scenario::menu_label;
using scenario::tool;
using enum scenario::Menu;
using enum scenario::Tool;
using scenario::Menu;
using scenario::Tool;

// ---------------------------------------------------------------- looking
struct Area {
    int left, top, right, bottom;  // edges included
};

inline std::vector<unsigned char> capture(Area a) {
    std::vector<unsigned char> image(imagesize(a.left, a.top, a.right, a.bottom));
    getimage(a.left, a.top, a.right, a.bottom, image.data());
    return image;
}

// True when the area looks exactly as `draw` paints it over the screen as it
// is. The drawing is done on the screen itself, which is then put back whole.
inline bool area_shows(Area a, const std::function<void()>& draw) {
    const scenario::ReferenceDrawing reference;
    const int colour = getcolor();
    const std::vector<unsigned char> screen = capture({0, 0, getmaxx(), getmaxy()});
    const std::vector<unsigned char> seen = capture(a);
    draw();
    const std::vector<unsigned char> expected = capture(a);
    putimage(0, 0, screen.data(), COPY_PUT);
    setcolor(colour);
    return seen == expected;
}

// The caption strip and the message line of the message box at (200, 150),
// in the language chosen.
inline bool message_box_shows(const char* caption, const shell::text::Text& msg) {
    return area_shows({201, 151, 449, 199}, [&] {
        shell::dialog_frame(200, 150, 450, 250);
        setcolor(YELLOW);
        outtextxy(204, 154, caption);
        shell::draw_centred_text(325 - 8 * msg.chars, 325, 180, msg, 0, WHITE, 240);
    });
}

// The caption, label and empty field of the file name or find dialog, in
// the language chosen.
inline bool name_dialog_shows(const shell::text::Text& caption, const shell::text::Text& label) {
    return area_shows({201, 151, 449, 199}, [&] {
        shell::dialog_frame(200, 150, 450, 250);
        shell::draw_text(204, 154, caption, 0, YELLOW, 242);
        shell::draw_text(225, 180, label, 0, BLACK, 41);
        setfillstyle(SOLID_FILL, WHITE);
        bar(270, 178, 430, 194);
    });
}

// The status bar with nothing but `latin` in white at (17, 461).
inline bool status_bar_shows(const char* latin) {
    return area_shows({9, 457, 630, 469}, [&] {
        shell::clear_status();
        setcolor(WHITE);
        outtextxy(17, 461, latin);
    });
}

// The status bar with a message's Chinese text, then `latin` in black after it.
inline bool status_bar_says(const shell::text::Text& msg, const char* latin) {
    return area_shows({9, 457, 630, 469}, [&] {
        shell::clear_status();
        shell::show_status(msg);
        setcolor(BLACK);
        outtextxy(17 + 16 * msg.chars, 461, latin);
    });
}

// ---------------------------------------------------------------- files
// One cell of a program, by list row and column.
struct PlacedCell {
    int row, column, id;
    const char* name;
};

// The file image of a program of `rows` rows: 420 bytes a row, 42 a cell:
// id little-endian, name in 10 bytes, parameter in 10, spare_text in 20, zero-filled.
inline std::vector<std::uint8_t> file_image(const std::vector<PlacedCell>& cells, int rows) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rows) * 420, 0);
    for (const PlacedCell& c : cells) {
        const std::size_t at = static_cast<std::size_t>(c.row) * 420 + c.column * 42;
        bytes[at] = static_cast<std::uint8_t>(c.id & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(c.id >> 8);
        std::memcpy(&bytes[at + 2], c.name, std::strlen(c.name));
    }
    return bytes;
}

inline std::vector<std::uint8_t> file_bytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Every test runs in a folder of its own: the dialogs take bare names.
class InTempFolder : public ::testing::Test {
  private:
    test_support::TempFolder folder_{test_support::TempFolder::Enter::yes};
};

}  // namespace editor_checks
