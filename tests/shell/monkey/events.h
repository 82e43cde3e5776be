// The monkey's input: an endless stream of pointer moves, button presses and
// releases and key bytes, drawn from a seed. It is not uniform noise: most of
// it is what a hurried user does (aims at a menu label, a pull-down item, a
// palette or toolbar button, a cell, a dialog's field or buttons, wiggles
// there and clicks; types an operand or a file name), at random places inside
// and at the edges of those targets, with either button, mixed with drags,
// stray moves and stray bytes; now and then it types a rung and runs it:
// F5, clicks on cells, waits, F6, F7, the paging keys and back. It does not look at the program:
// whether a click lands on a window that is open is up to chance, as for a monkey.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "platform/scripted.h"

namespace monkey {

// Pixels of the 640x480 screen, edges included.
struct Rect {
    int left, top, right, bottom;
};
struct Point {
    int x, y;
};

class EventSource {
  public:
    explicit EventSource(std::uint64_t seed) : random_(seed) {}

    // The next single event: a move, a press, a release or one burst of keys.
    platform::scripted::Step next();
    // The program started again: what was left of the last gesture is dropped.
    void restart();

  private:
    enum class Words { operands, box_words, file_names };

    void plan();  // queues the steps of one more gesture
    void click_somewhere();
    void aim_and_click(Rect target, int button);
    void wiggle_at(Point p);
    void press(int button);
    void release(int button);
    void type(const std::string& bytes);
    void key(const std::string& bytes);
    void stray_moves();
    void drag();
    void menu_command(int menu, int item);
    void any_menu_command();
    void name_a_file_or_search();
    void dialog_line(int frame_bottom, const std::string& line);
    void place_element();
    void use_palette_button(int index);
    void close_message_box();
    void run_mode_session();
    void type_rung();
    void wait_ms(int ms);

    Point somewhere_in(Rect r);
    int button_for_click();
    int below(int n);  // 0..n-1
    bool chance(double p);
    const std::string& word(Words words);

    std::mt19937_64 random_;
    std::deque<platform::scripted::Step> pending_;
};

}  // namespace monkey
