// The mouse cursor never leaves a copy of itself: random input into the whole
// editor, its moves arriving at varied moments (a move is split into steps
// that land in different waits), then the screen with the cursor taken off
// is compared with the screen of the same session run without any cursor,
// that is the program's own drawing of the same state.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/mouse_cursor.h"
#include "platform/keyboard.h"
#include "platform/scripted.h"
#include "platform/surface.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"
#include "tests/shell/monkey/events.h"
#include "tests/support/surface_snapshot.h"
#include "tests/support/temp_folder.h"

namespace {

namespace sc = platform::scripted;

enum class Cursor { drawn, none };

class Session {
  public:
    Session(std::uint64_t seed, std::uint64_t events, Cursor cursor)
        : source_(seed), timing_(seed * 7919 + 1), events_(events), cursor_(cursor) {}

    // The screen once every event has been handled, the cursor taken off.
    std::vector<std::uint8_t> final_screen() {
        const test_support::TempFolder folder(test_support::TempFolder::Enter::yes);
        while (!start_once()) {
        }
        console::erase_cursor();
        return test_support::surface_snapshot();
    }

  private:
    // True once the events have run out.
    bool start_once() {
        model::Grid grid{};
        shell::EditorState state{};
        started_ = false;
        source_.restart();
        platform::surface_reset();
        sc::set_script({});
        feed_next();
        try {
            shell::start_editor();
            started_ = true;
            shell::run_editor_on(grid, &state);
        } catch (const sc::ScriptEnded&) {
            return true;
        } catch (const sc::ProgramEnded&) {
            return fed_ == events_;
        }
        return true;
    }

    // Without a cursor, the arrow run_editor_on drew is taken off the moment
    // the program first waits, and no arrow is drawn after it.
    void drop_the_cursor() {
        if (cursor_ == Cursor::drawn || !started_) return;
        console::erase_cursor();
        console::set_arrow_drawn(false);
    }

    // The next event, a move reaching its place in one to four steps, each
    // taken in by a wait of its own.
    void feed_next() {
        drop_the_cursor();
        if (fed_ == events_) return;
        sc::Step event = source_.next();
        while (event.kind == sc::Step::Kind::keys && !platform::keyboard_empty())
            event = source_.next();
        ++fed_;
        std::vector<sc::Step> steps;
        if (event.kind == sc::Step::Kind::move) {
            const int parts = std::uniform_int_distribution<int>(1, 4)(timing_);
            for (int k = 1; k < parts; ++k) {
                steps.push_back(
                    sc::move(x_ + (event.x - x_) * k / parts, y_ + (event.y - y_) * k / parts));
                steps.push_back(sc::call([this] { drop_the_cursor(); }));
            }
            x_ = event.x;
            y_ = event.y;
        }
        steps.push_back(std::move(event));
        steps.push_back(sc::call([this] { feed_next(); }));
        sc::append(std::move(steps));
    }

    monkey::EventSource source_;
    std::mt19937_64 timing_;
    const std::uint64_t events_;
    const Cursor cursor_;
    std::uint64_t fed_ = 0;
    int x_ = 0, y_ = 0;
    bool started_ = false;
};

// Pixels that differ, and the box around them, for the message.
std::string differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int count = 0, left = platform::kWidth, top = platform::kHeight, right = -1, bottom = -1;
    for (int y = 0; y < platform::kHeight; ++y)
        for (int x = 0; x < platform::kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * platform::kWidth + x;
            if (a[at] == b[at]) continue;
            ++count;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (count == 0) return "none";
    return std::to_string(count) + " pixels in x " + std::to_string(left) + ".." +
           std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
}

TEST(CursorCopies, RandomInputAtVariedTimingLeavesTheScreenAsTheProgramDrewIt) {
    constexpr std::uint64_t kEvents = 5000;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<std::uint8_t> with_cursor =
            Session(seed, kEvents, Cursor::drawn).final_screen();
        const std::vector<std::uint8_t> without =
            Session(seed, kEvents, Cursor::none).final_screen();
        EXPECT_EQ(differences(with_cursor, without), "none");
    }
}

}  // namespace
