// The driver wrappers, the software arrow cursor and the polling loops.
#include "console/mouse_cursor.h"

#include <utility>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace console {

namespace {

// The arrow as the mouse driver's masks give it: screen mask and cursor mask
// of each of its 16 rows, bit 15 being column 0.
constexpr std::int32_t kScreenMasks[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF,
                                           0x00FF, 0x007F, 0x003F, 0x00FF, 0x01FF, 0x10FF,
                                           0x30FF, 0xF87F, 0xF87F, 0xFC3F};
constexpr std::int32_t kCursorMasks[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                           0x7E00, 0x7F00, 0x7F80, 0x7E00, 0x7C00, 0x4600,
                                           0x0600, 0x0300, 0x0300, 0x0180};

PointerPosition noted{0, 0};          // where note_pointer_position found the pointer
std::int16_t cursor_picture[16][16];  // the arrow's drawing codes, [row][column]
bool arrow_drawn = true;              // false: the arrow draws nothing
bool kept_click = false;              // a left click handed on by keep_click

enum DrawCode : std::int16_t { kBlack = 1, kWhite = 2, kClear = 3, kNotch = 4 };

platform::MouseRegisters call_driver(std::int16_t function, std::int16_t bx = 0) {
    platform::MouseRegisters regs{function, bx, 0, 0};
    platform::mouse_interrupt(regs);
    return regs;
}

// Column 15 takes the lowest bit, column 0 bit 15.
int mask_bit(std::int32_t mask, int column) {
    return (mask >> (15 - column)) & 1;
}

bool opaque(int i, int j) {
    return arrow_drawn && (cursor_picture[i][j] == kBlack || cursor_picture[i][j] == kWhite);
}

// The one owner of the arrow on the screen: whether it is drawn, where, and
// the pixels it covers. Every draw and erase goes through it, so the pixels
// go back exactly where they were taken whatever the pointer did meanwhile
// (an erase that read the pointer first put them where it had moved to, and
// left the arrow behind), and an arrow already drawn is taken off before it
// is drawn again (drawing over it saved the arrow itself as the background).
class DrawnCursor {
  public:
    void put_at(int x, int y) {
        take_off();
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 16; ++j) {
                under_[i][j] = static_cast<std::int16_t>(getpixel(x + j, y + i));
                if (opaque(i, j))
                    putpixel(x + j, y + i, cursor_picture[i][j] == kBlack ? BLACK : WHITE);
            }
        }
        x_ = x;
        y_ = y;
        shown_ = true;
    }

    // Puts back the black and white pixels' backgrounds; nothing when the
    // arrow is not drawn.
    void take_off() {
        if (!shown_) return;
        shown_ = false;
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j)
                if (opaque(i, j)) putpixel(x_ + j, y_ + i, under_[i][j]);
    }

    // A new screen: what was saved belongs to the old one.
    void forget() { shown_ = false; }

  private:
    bool shown_ = false;
    int x_ = 0, y_ = 0;
    std::int16_t under_[16][16] = {};
};

DrawnCursor drawn_cursor;

}  // namespace

int left_button_down() {
    return call_driver(3).bx & 1;
}

int right_button_down() {
    return call_driver(3).bx & 2;
}

void note_pointer_position() {
    const platform::MouseRegisters regs = call_driver(3);
    noted = {regs.cx, regs.dx};
}

void read_pointer(std::int16_t* x, std::int16_t* y) {
    const platform::MouseRegisters regs = call_driver(3);
    *x = regs.cx;
    *y = regs.dx;
}

int take_presses(int button) {
    return call_driver(5, static_cast<std::int16_t>(button)).bx;
}

int take_releases(int button) {
    return call_driver(6, static_cast<std::int16_t>(button)).bx;
}

PointerPosition noted_pointer() {
    return noted;
}

int arrow_code(int row, int column) {
    return cursor_picture[row][column];
}

void set_arrow_drawn(bool drawn) {
    arrow_drawn = drawn;
}

void init_cursor() {
    kept_click = false;  // the pointer's state starts afresh with the cursor
    noted = {0, 0};
    arrow_drawn = true;
    drawn_cursor.forget();
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 16; ++k)
            cursor_picture[i][k] = static_cast<std::int16_t>(
                kBlack + 2 * mask_bit(kScreenMasks[i], k) + mask_bit(kCursorMasks[i], k));
    }
    // The notch at the tip's right edge.
    cursor_picture[1][2] = kNotch;
}

void draw_cursor_at(int x, int y) {
    drawn_cursor.put_at(x, y);
}

void erase_cursor() {
    drawn_cursor.take_off();
}

void hide_cursor() {
    // Off first: reading the pointer may take in a move.
    drawn_cursor.take_off();
    note_pointer_position();
}

void show_cursor() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    read_pointer(&x, &y);
    draw_cursor_at(x, y);
}

int take_click(int button) {
    // Reporting the release as a second event made one click act twice, or
    // close the window that the press had opened.
    const bool pressed = take_presses(button) != 0;
    take_releases(button);
    return pressed ? 1 : 0;
}

void keep_click() {
    kept_click = true;
}

namespace {

// Every query of the loop counts for the wait accounting, so a loop that has
// seen everything sleeps until the next input, a typed key included. A key
// already buffered is given at once, before any query: a query might sleep,
// and nothing new need come while the key waits to be read.
int wait_for_event(bool key_ends_wait) {
    int press = 0;
    bool moved = false;
    const PointerPosition before = noted;
    // A key pushed during the wait ends it too, so that a loop can look at the
    // keyboard.
    const std::uint64_t keys = platform::keyboard_pushes();
    while (!moved && press == 0 && platform::keyboard_pushes() == keys) {
        if (key_ends_wait && !platform::keyboard_empty()) return kKeyWaiting;
        if (left_button_down() && right_button_down())
            press = 3;
        else if (std::exchange(kept_click, false) || take_click(0) == 1)
            press = 1;
        else if (right_button_down())
            press = 2;
        note_pointer_position();
        moved = noted.x != before.x || noted.y != before.y;
    }
    if (moved) drawn_cursor.put_at(noted.x, noted.y);
    if (key_ends_wait && press == 0 && !moved && !platform::keyboard_empty()) return kKeyWaiting;
    return press;
}

}  // namespace

int wait_for_mouse_event() {
    return wait_for_event(false);
}

int wait_for_mouse_or_key() {
    return wait_for_event(true);
}

int pointer_inside(int xl, int xr, int yt, int yb) {
    std::int16_t x, y;
    read_pointer(&x, &y);
    return xl < x && x < xr && yt < y && y < yb;
}

}  // namespace console
