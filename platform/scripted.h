// The scripted front end: a list of steps applied one at a time whenever the
// program waits and nothing is pending. When the steps run out, the waiting
// query throws ScriptEnded; end_program throws ProgramEnded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "platform/pc_keys.h"

namespace platform::scripted {

// The table a main installs (install_front_end).
extern const FrontEnd kFrontEnd;

struct Step {
    enum class Kind { move, button_down, button_up, keys, call } kind;
    int x = 0, y = 0;           // move
    int button = 0;             // 0 left, 1 right
    std::string bytes;          // keys: raw bytes, in order
    std::function<void()> run;  // call: runs inside the waiting query
};

Step move(int x, int y);
Step press_button(int button = 0);
Step release_button(int button = 0);
Step keys(std::string bytes);
// A key pressed, with Ctrl or not, as the window front end translates it.
Step key(pc_keys::Key key, bool ctrl = false);
// Ctrl with a letter (and Shift), as the window front end translates it.
Step ctrl(char letter, bool shift = false);
Step call(std::function<void()> run);
// move to (x, y), press, release: a click is two button events.
std::vector<Step> click(int x, int y, int button = 0);

// Replaces the pending steps (and resets mouse, keyboard and wait counters).
void set_script(std::vector<Step> steps);
void append(std::vector<Step> steps);
std::size_t steps_left();

struct ScriptEnded {};
struct ProgramEnded {
    int status;
};

// Moves the script's clock (clock_ms) on by `ms`: new input for the program,
// whose waits for a wake time end only this way.
void advance_clock(std::int64_t ms);

// Writes the surface as a PNG of the 16 colours; false on failure.
bool write_png(const std::string& path);
// Writes the rectangle of `width` x `height` pixels at (left, top), inside the
// surface, each pixel enlarged to a block of `scale` x `scale`. With a
// `transparent` palette colour that colour's pixels are
// fully transparent; every other pixel stays opaque.
constexpr int kOpaque = -1;
bool write_png(const std::string& path, int left, int top, int width, int height, int scale,
               int transparent = kOpaque);
// The same pictures written to an open stream (standard output, say), which
// stays open; false on failure.
bool write_png(std::FILE* to);
bool write_png(std::FILE* to, int left, int top, int width, int height, int scale,
               int transparent = kOpaque);

}  // namespace platform::scripted
