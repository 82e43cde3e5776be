// MOUSE: driver wrappers, the software arrow cursor and the polling
// primitives every screen area's loop is built from.
#pragma once

#include <cstdint>

extern std::int16_t MouseX, MouseY;      // position last read by MouseGetXY
extern std::int16_t up[16][16];          // screen-mask bits [row][column]
extern std::int16_t down[16][16];        // cursor-mask bits
extern std::int16_t mouse_draw[16][16];  // 1 black, 2 white, 3 and 4 transparent
extern std::int16_t pixel_save[16][16];  // pixels under the cursor
extern const std::int32_t UpNum[16];     // screen masks, bit 15 = column 0
extern const std::int32_t DownNum[16];   // cursor masks

int LeftPress();    // 1 while the left button is down
int RightPress();   // 2 while the right button is down
void MouseGetXY();  // MouseX, MouseY = position
void MouseGetxy(std::int16_t* x, std::int16_t* y);
int mouse_button_p(int whichbutton);  // presses since the last query
int mouse_button_r(int whichbutton);  // releases since the last query

void MouseMath();
void MouseOn(int x, int y);
void MouseOff();
// 1 when a press of the button was counted; its release is taken and
// dropped, so a click is one event, on its press.
int mouse_getinput(int whichbutton);
int MouseStatus();  // waits for a move, a button event or a key; 0..3
// What MouseOrKeyStatus gives when a key waits in the keyboard buffer.
constexpr int kKeyWaiting = 4;
// Waits as MouseStatus does, and also ends when a key is typed: while a key
// is buffered it gives kKeyWaiting at once and leaves the key there.
int MouseOrKeyStatus();
// Gives the left click MouseStatus just returned back to the next MouseStatus:
// a loop that finds the pointer outside its own area hands the click to the
// loop of the area the pointer is in now.
void MouseKeepClick();
// The one read of an area loop's pass: waits for the next mouse event and
// gives 1 for a left click strictly inside the rectangle; a click outside it
// is kept (MouseKeepClick) for the loop of wherever the pointer is.
int MouseClickIn(int xl, int xr, int yt, int yb);
int mouseon(int xl, int xr, int yt, int yb);  // strict inside test

// The protocol around drawing under the cursor: hide reads the position and
// takes the cursor off; show draws it again where the pointer is now.
void MouseHide();
void MouseShow();
