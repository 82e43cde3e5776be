// Driver wrappers, the software arrow cursor and the polling
// primitives every screen area's loop is built from.
#pragma once

#include <cstdint>

namespace console {

struct PointerPosition {
    std::int16_t x, y;
};
// Where note_pointer_position last found the pointer.
PointerPosition noted_pointer();
// The arrow's drawing code at row, column of its 16x16 picture, as
// init_cursor makes it from the driver's masks: 1 black, 2 white, 3
// transparent, 4 the notch at the tip (transparent too).
int arrow_code(int row, int column);
// With false the arrow draws nothing, everything else as before: a session
// run without a visible arrow shows the program's own drawing.
void set_arrow_drawn(bool drawn);

int left_button_down();        // 1 while the left button is down
int right_button_down();       // 2 while the right button is down
void note_pointer_position();  // noted_pointer() = the position now
void read_pointer(std::int16_t* x, std::int16_t* y);
int take_presses(int button);   // presses since the last query
int take_releases(int button);  // releases since the last query

// The arrow has one owner of the pixels it covers: draw_cursor_at takes an
// arrow already drawn off first, erase_cursor puts the pixels back where
// they were taken and does nothing while no arrow is drawn.
void init_cursor();
void draw_cursor_at(int x, int y);
void erase_cursor();
// 1 when a press of the button was counted; its release is taken and
// dropped, so a click is one event, on its press.
int take_click(int button);
int wait_for_mouse_event();  // waits for a move, a button event or a key; 0..3
// What wait_for_mouse_or_key gives when a key waits in the keyboard buffer.
constexpr int kKeyWaiting = 4;
// Waits as wait_for_mouse_event does, and also ends when a key is typed: while a key
// is buffered it gives kKeyWaiting at once and leaves the key there.
int wait_for_mouse_or_key();
// Gives the left click wait_for_mouse_event just returned back to the next wait_for_mouse_event:
// a loop that finds the pointer outside its own area hands the click to the
// loop of the area the pointer is in now.
void keep_click();
int pointer_inside(int xl, int xr, int yt, int yb);  // strict inside test

// The protocol around drawing under the cursor: hide takes the cursor off,
// then reads the position; show draws it again where the pointer is now.
void hide_cursor();
void show_cursor();

}  // namespace console
