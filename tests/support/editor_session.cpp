/*
 * Plays a scripted user's mouse and keyboard input into the editor and reads back the resulting
 * state and pixels. A Script collects gestures, each a small list of steps, and run hands them
 * over one at a time: every queued gesture ends with a call that queues the next. The editor
 * therefore drives the script from inside its own waits, and an exception thrown there unwinds it
 * when the script or the program ends. The session's grid and editor state outlive the run for the
 * test to inspect.
 */
#include "tests/support/editor_session.h"
#include "shell/texts.h"

#include <cassert>
#include <utility>

#include "console/screen_session.h"
#include "platform/surface.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"

using namespace model;
using namespace console;
using namespace shell;

namespace scenario {
namespace sc = platform::scripted;

namespace {

// A person's hand is never still: the pointer arrives with a small move.
constexpr int kWiggles = 1;

}  // namespace

// Cells are 60 by 35 pixels, the first one at (20, 100). Column 2, row 1 gives (170, 152).
Point cell_centre(int column, int row) {
    return {20 + 60 * column + 30, 100 + 35 * row + 17};
}

Point palette_button(int index) {
    return {35 * index + 21, 55};
}

// The detour comes first, so the pointer finishes exactly on p. Both moves form one gesture.
Script& Script::move_to(Point p, Point wiggle) {
    assert(wiggle.x != 0 || wiggle.y != 0);  // a move to the same place is no event
    std::vector<sc::Step> steps;
    for (int i = 0; i < kWiggles; ++i) {
        steps.push_back(sc::move(p.x + wiggle.x, p.y + wiggle.y));
        steps.push_back(sc::move(p.x, p.y));
    }
    gestures_.push_back(std::move(steps));
    return *this;
}

// Appends two gestures, so the press is queued only after the move's steps have been consumed.
Script& Script::click(Point p, Point wiggle, int button) {
    move_to(p, wiggle);
    click_once(button);
    return *this;
}

Script& Script::click_once(int button) {
    gestures_.push_back({sc::press_button(button), sc::release_button(button)});
    return *this;
}

Script& Script::raw(std::vector<sc::Step> steps) {
    gestures_.push_back(std::move(steps));
    return *this;
}

Script& Script::type(std::string bytes) {
    gestures_.push_back({sc::keys(std::move(bytes))});
    return *this;
}

Script& Script::press(platform::pc_keys::Key key, bool ctrl) {
    gestures_.push_back({sc::key(key, ctrl)});
    return *this;
}

Script& Script::ctrl(char letter, bool shift) {
    gestures_.push_back({sc::ctrl(letter, shift)});
    return *this;
}

Script& Script::then(std::function<void()> run) {
    gestures_.push_back({sc::call(std::move(run))});
    return *this;
}

Ending EditorSession::run(const Script& script, Start start) {
    gestures_ = script.gestures_;
    platform::surface_reset();
    // Empties the queue first, because feed only appends to it.
    sc::set_script({});
    feed(0);
    try {
        if (start == Start::welcome_screen) {
            start_editor();
        } else {
            start_graphics(shell::text::kTitle);
            draw_editing_screen();
        }
        run_editor_on(grid, &editor_state, start_file.empty() ? nullptr : start_file.c_str());
    } catch (const sc::ScriptEnded&) {
        ending = Ending::script_ended;
    } catch (const sc::ProgramEnded& ended) {
        ending = Ending::program_ended;
        exit_status = ended.status;
    }
    return ending;
}

// Each gesture's steps are followed by a call that queues the next gesture.
void EditorSession::feed(std::size_t gesture) {
    if (gesture == gestures_.size()) return;  // the program's next wait ends the run
    std::vector<sc::Step> steps = gestures_[gesture];
    // The index is captured by value, since the call runs after this feed has returned.
    steps.push_back(sc::call([this, gesture] { feed(gesture + 1); }));
    sc::append(std::move(steps));
}

// Searches by the stored row_number, not by position in the list. The column is not checked and
// must be a valid index.
const Cell* EditorSession::row_cell(int row, int column) const {
    for (const Row* r = editor_state.head.get(); r != nullptr; r = r->next)
        if (r->row_number == row) return &r->cells[column];
    return nullptr;
}

std::uint8_t pixel(int x, int y) {
    return platform::surface_pixels()[y * platform::kWidth + x];
}

// Stops at the first other colour. A rectangle with right < left or bottom < top has no pixels and
// gives true.
bool all_pixels(int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (pixel(x, y) != colour) return false;
    return true;
}

// Pixel (x, y) lands at (y - top) * (right - left + 1) + (x - left).
std::vector<std::uint8_t> region(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> pixels;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) pixels.push_back(pixel(x, y));
    return pixels;
}

}  // namespace scenario
