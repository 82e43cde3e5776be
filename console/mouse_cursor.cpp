// MOUSE: the driver wrappers, the software arrow cursor and the polling loops.
#include "console/mouse_cursor.h"

#include <utility>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

std::int16_t MouseX = 0, MouseY = 0;
std::int16_t up[16][16];
std::int16_t down[16][16];
std::int16_t mouse_draw[16][16];
std::int16_t pixel_save[16][16];

namespace {
bool kept_click = false;  // a left click handed on by MouseKeepClick
}  // namespace

const std::int32_t UpNum[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                0x003F, 0x00FF, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
const std::int32_t DownNum[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                  0x7F80, 0x7E00, 0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0180};

namespace {

enum DrawCode : std::int16_t { kBlack = 1, kWhite = 2, kClear = 3, kClearToo = 4 };

platform::MouseRegisters call_driver(std::int16_t function, std::int16_t bx = 0) {
    platform::MouseRegisters regs{function, bx, 0, 0};
    platform::mouse_interrupt(regs);
    return regs;
}

// Column 15 takes the lowest bit, column 0 bit 15.
void split_mask(std::int32_t mask, std::int16_t bits[16]) {
    for (int k = 15; k >= 0; --k) {
        bits[k] = static_cast<std::int16_t>(mask % 2);
        mask /= 2;
    }
}

bool opaque(int i, int j) {
    return mouse_draw[i][j] == kBlack || mouse_draw[i][j] == kWhite;
}

// Puts back what the last MouseOn saved, for the black and white pixels only.
void restore_cursor(int px, int py) {
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            if (opaque(i, j)) putpixel(px + j, py + i, pixel_save[i][j]);
}

}  // namespace

int LeftPress() {
    return call_driver(3).bx & 1;
}

int RightPress() {
    return call_driver(3).bx & 2;
}

void MouseGetXY() {
    const platform::MouseRegisters regs = call_driver(3);
    MouseX = regs.cx;
    MouseY = regs.dx;
}

void MouseGetxy(std::int16_t* x, std::int16_t* y) {
    const platform::MouseRegisters regs = call_driver(3);
    *x = regs.cx;
    *y = regs.dx;
}

int mouse_button_p(int whichbutton) {
    return call_driver(5, static_cast<std::int16_t>(whichbutton)).bx;
}

int mouse_button_r(int whichbutton) {
    return call_driver(6, static_cast<std::int16_t>(whichbutton)).bx;
}

void MouseMath() {
    kept_click = false;  // the pointer's state starts afresh with the cursor
    for (int i = 0; i < 16; ++i) {
        split_mask(UpNum[i], up[i]);
        split_mask(DownNum[i], down[i]);
        for (int k = 0; k < 16; ++k)
            mouse_draw[i][k] = static_cast<std::int16_t>(kBlack + 2 * up[i][k] + down[i][k]);
    }
    // The notch at the tip's right edge.
    mouse_draw[1][2] = kClearToo;
}

void MouseOn(int x, int y) {
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            pixel_save[i][j] = static_cast<std::int16_t>(getpixel(x + j, y + i));
            if (mouse_draw[i][j] == kBlack)
                putpixel(x + j, y + i, BLACK);
            else if (mouse_draw[i][j] == kWhite)
                putpixel(x + j, y + i, WHITE);
        }
    }
}

void MouseOff() {
    restore_cursor(MouseX, MouseY);
}

void MouseHide() {
    MouseGetXY();
    MouseOff();
}

void MouseShow() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    MouseGetxy(&x, &y);
    MouseOn(x, y);
}

int mouse_getinput(int whichbutton) {
    // Reporting the release as a second event made one click act twice, or
    // close the window that the press had opened.
    const bool pressed = mouse_button_p(whichbutton) != 0;
    mouse_button_r(whichbutton);
    return pressed ? 1 : 0;
}

void MouseKeepClick() {
    kept_click = true;
}

int MouseClickIn(int xl, int xr, int yt, int yb) {
    if (MouseStatus() != 1) return 0;
    if (mouseon(xl, xr, yt, yb)) return 1;
    MouseKeepClick();
    return 0;
}

namespace {

// Every query of the loop counts for the wait accounting, so a loop that has
// seen everything sleeps until the next input, a typed key included. A key
// already buffered is given at once, before any query: a query might sleep,
// and nothing new need come while the key waits to be read.
int wait_for_event(bool key_ends_wait) {
    int press = 0;
    bool moved = false;
    const std::int16_t x = MouseX, y = MouseY;
    // A key pushed during the wait ends it too, so that a loop can look at the
    // keyboard.
    const std::uint64_t keys = platform::keyboard_pushes();
    while (!moved && press == 0 && platform::keyboard_pushes() == keys) {
        if (key_ends_wait && !platform::keyboard_empty()) return kKeyWaiting;
        if (LeftPress() && RightPress())
            press = 3;
        else if (std::exchange(kept_click, false) || mouse_getinput(0) == 1)
            press = 1;
        else if (RightPress())
            press = 2;
        MouseGetXY();
        moved = MouseX != x || MouseY != y;
    }
    if (moved) {
        restore_cursor(x, y);
        MouseOn(MouseX, MouseY);
    }
    if (key_ends_wait && press == 0 && !moved && !platform::keyboard_empty()) return kKeyWaiting;
    return press;
}

}  // namespace

int MouseStatus() {
    return wait_for_event(false);
}

int MouseOrKeyStatus() {
    return wait_for_event(true);
}

int mouseon(int xl, int xr, int yt, int yb) {
    std::int16_t x, y;
    MouseGetxy(&x, &y);
    return xl < x && x < xr && yt < y && y < yb;
}
