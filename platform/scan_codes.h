// The PC keyboard's scan codes of the keys the editor knows: what follows the
// 0 (or 0xE0) byte of a special key, and what Alt+letter gives after a 0.
// Constants only, so that every layer reads keys by the same numbers.
#pragma once

namespace platform::scan_code {

constexpr int kF1 = 59;  // F1..F10 are 59..68
constexpr int kF5 = 63;
constexpr int kF6 = 64;
constexpr int kF7 = 65;
constexpr int kF8 = 66;
constexpr int kF10 = 68;
constexpr int kF12 = 134;
constexpr int kAltF4 = 107;

constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;

// The cursor block's keys held with Ctrl.
constexpr int kCtrlLeft = 115;
constexpr int kCtrlRight = 116;
constexpr int kCtrlEnd = 117;
constexpr int kCtrlPageDown = 118;
constexpr int kCtrlHome = 119;
constexpr int kCtrlPageUp = 132;

// The letters a..z, as Alt+letter gives them.
constexpr unsigned char kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace platform::scan_code
