// KEYS: the editor's shortcuts. One table, read by the main loop and by
// every area's loop: a key in it runs what its mouse path runs and ends on
// the screen that path ends on; any other key is dropped there, so a stray
// key never turns up later in a dialog's field.
#pragma once

#include <cstdint>
#include <span>

#include "model/program.h"

struct Shortcut {
    int key;  // the key's code, as GetKey gives it
    void (*run)(Grid worket, PRO_STATUES* pro_sts);
};

// Every shortcut, in the order the manual lists them.
std::span<const Shortcut> Shortcuts();
// The shortcut of a key code, or null when the key has none.
const Shortcut* FindShortcut(int key);
// Runs the key's shortcut; a key without one does nothing.
void RunKey(int key, Grid worket, PRO_STATUES* pro_sts);
// True while a shortcut runs: a dialog it opens starts line input at once.
bool OpenedByKey();
// A key a message box, dialog or pull-down does not take: F5 waits until the
// window has closed and then starts run mode on the editing screen; any
// other key is dropped.
void KeyNotTaken(int key);

// The one read of an area loop's pass: waits for the next mouse event or
// key. A key runs its shortcut (RunKey) and gives 0; otherwise as
// MouseClickIn: 1 for a left click strictly inside the rectangle, and a click
// outside it is kept for the loop of wherever the pointer is. The pointer is
// read once for the test, and that position goes to (x, y) when given: a
// later read may already see the next move.
int EditorClickIn(int xl, int xr, int yt, int yb, Grid worket, PRO_STATUES* pro_sts,
                  std::int16_t* x = nullptr, std::int16_t* y = nullptr);
// The same read where no shortcut may run (a pull-down is open): keys are dropped.
int ClickInDroppingKeys(int xl, int xr, int yt, int yb, std::int16_t* x = nullptr,
                        std::int16_t* y = nullptr);
// The main loop's wait between areas: a key runs its shortcut, a click does nothing.
void EditorWait(Grid worket, PRO_STATUES* pro_sts);
