#include "shell/run_mode.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "console/mouse_cursor.h"
#include "console/screen_session.h"
#include "platform/graphics.h"
#include "shell/cell_drawing.h"
#include "shell/dialogs.h"
#include "shell/edit_toolbar.h"
#include "shell/editor_exit.h"
#include "shell/main_loop.h"
#include "shell/run_draw.h"
#include "shell/run_session.h"
#include "shell/screen_frame.h"
#include "shell/status_bar.h"

namespace shell {

namespace {

constexpr int kTitleArea = 0, kToolbarArea = 3, kWorkArea = 4;
constexpr int kFirstPagingButton = 5;         // previous page, next page, up, down
constexpr std::int64_t kStatusEveryMs = 250;  // the status bar while running: each is a present
constexpr std::int64_t kMostBehindMs = 1000;  // further behind, real time starts afresh
// The scans wait for one another this long at least and then run as they are
// due: waking costs more than a scan (most in the browser, where each wake
// unwinds and rewinds the program's stack).
constexpr std::int64_t kFewestMsBetweenWakes = 30;

// The screen under run mode's picture: the work area and the status bar.
constexpr int kSavedLeft = 10, kSavedTop = 99, kSavedRight = 629, kSavedBottom = 471;

// Short enough for the message box, by Refusal::Reason; the status bar
// shows the whole reason.
constexpr const char* kShortReasons[] = {
    "",         "operand",     "coil on X",   "K1..K32767", "parameter",
    "box word", "box operand", "END operand", "no operand",
};
static_assert(std::size(kShortReasons) ==
              static_cast<std::size_t>(sim::Refusal::Reason::box_without_operand) + 1);

std::string short_reason(const sim::Refusal& refusal) {
    if (refusal.reason == sim::Refusal::Reason::checker)
        return "ERROR NUM: " + std::to_string(refusal.rule);
    return "row " + std::to_string(refusal.row) + " col " + std::to_string(refusal.column) + ": " +
           kShortReasons[static_cast<int>(refusal.reason)];
}

void refuse(const sim::Refusal& refusal) {
    console::hide_cursor();
    draw_run_note(sim::describe(refusal).c_str());
    console::show_cursor();
    const std::string reason = short_reason(refusal);
    message_box(200, 150, "ERROR", reason.c_str(), static_cast<std::int16_t>(reason.size() / 2), 1);
    console::hide_cursor();
    clear_status();
    console::show_cursor();
}

class RunLoop {
  public:
    RunLoop(model::Grid grid, model::EditorState* editor_state, RunSession session)
        : worket_(grid),
          pro_sts_(editor_state),
          session_(std::move(session)),
          entry_top_row_(editor_state->top_row) {
        init_areas(areas_);
        init_toolbar_buttons(toolbar_);
    }

    void run() {
        save_screen();
        console::hide_cursor();
        draw_all();
        console::show_cursor();
        due_ms_ = console::clock_ms();
        while (!leave_) {
            keys();
            mouse();
            if (!leave_) scans();
        }
        console::wake_at(-1);
        restore_screen();
    }

  private:
    void keys() {
        for (int byte = console::read_key_now(); byte >= 0 && !leave_;
             byte = console::read_key_now()) {
            if (byte != 0 && byte != 0xE0) continue;
            switch (console::read_key_now()) {
                case kKeyF5:
                    leave_ = true;
                    break;
                case kKeyF6:
                    if (session_.paused) {
                        session_.scan();
                    } else {
                        session_.paused = true;
                    }
                    show();
                    break;
                case kKeyF7:
                    if (session_.paused) {
                        session_.paused = false;
                        due_ms_ = console::clock_ms();
                        show();
                    }
                    break;
            }
        }
    }

    // One read a pass: the pointer drawn where it is now, a click acted on.
    void mouse() {
        const bool clicked = console::take_click(0) == 1;
        std::int16_t x = 0, y = 0;
        console::read_pointer(&x, &y);
        if (x != console::cursor_x || y != console::cursor_y) {
            console::erase_cursor();
            console::note_pointer_position();
            console::draw_cursor_at(console::cursor_x, console::cursor_y);
        }
        if (clicked) click();
    }

    bool in_area(int index) const {
        const model::ScreenArea& a = areas_[index];
        return console::pointer_inside(a.left_x, a.right_x, a.top_y, a.bottom_y) != 0;
    }

    void click() {
        if (in_area(kWorkArea)) {
            const int column = std::min((console::cursor_x - areas_[kWorkArea].left_x - 10) / 60,
                                        model::kGridColumns - 1);
            const int row =
                std::min((console::cursor_y - areas_[kWorkArea].top_y) / 35, model::kGridRows - 1);
            session_.toggle_input_of(worket_[std::max(column, 0)][row]);
            return;
        }
        if (in_area(kToolbarArea)) {
            for (int i = kFirstPagingButton; i < kEditButtons; ++i) {
                const model::BarButton& button = toolbar_[i];
                if (!console::pointer_inside(button.left_x, button.right_x, button.top_y,
                                             button.bottom_y))
                    continue;
                button.on_click.edit(worket_, pro_sts_);
                console::hide_cursor();
                draw_work_area();
                draw_all();
                console::show_cursor();
                return;
            }
        }
        const int maxx = getmaxx();
        if (in_area(kTitleArea) && console::pointer_inside(maxx - 20, maxx - 8, 8, 20))
            exit_editor();
        for (const model::ScreenArea& area : areas_) {
            if (console::pointer_inside(area.left_x, area.right_x, area.top_y, area.bottom_y)) {
                console::hide_cursor();
                draw_run_note("editing is refused while running: F5 leaves run mode");
                console::show_cursor();
                shown_ms_ = console::clock_ms();
                return;
            }
        }
    }

    // The scans due by now, then the changed cells; paused, none.
    void scans() {
        if (session_.paused) {
            console::wake_at(-1);
            return;
        }
        const std::int64_t now = console::clock_ms();
        if (now - due_ms_ > kMostBehindMs) due_ms_ = now;
        const int scan_ms = session_.state().scan_ms;
        for (; due_ms_ <= now; due_ms_ += scan_ms) session_.scan();
        // Drawing only what changed: every pixel drawn, the pointer's too,
        // is a picture to present.
        const bool grid_stale = run_grid_stale(pro_sts_->top_row, session_, drawn_);
        const bool status_due = now - shown_ms_ >= kStatusEveryMs;
        if (grid_stale || status_due) {
            console::hide_cursor();
            if (grid_stale) draw_run_grid(worket_, pro_sts_->top_row, session_, drawn_);
            if (status_due) {
                draw_run_status(session_);
                shown_ms_ = now;
            }
            console::show_cursor();
        }
        console::wake_at(std::max(due_ms_, now + kFewestMsBetweenWakes));
    }

    void draw_all() {
        draw_run_grid(worket_, pro_sts_->top_row, session_, drawn_);
        draw_run_status(session_);
    }

    void show() {
        console::hide_cursor();
        if (run_grid_stale(pro_sts_->top_row, session_, drawn_))
            draw_run_grid(worket_, pro_sts_->top_row, session_, drawn_);
        draw_run_status(session_);
        console::show_cursor();
        shown_ms_ = console::clock_ms();
    }

    void save_screen() {
        saved_.resize(imagesize(kSavedLeft, kSavedTop, kSavedRight, kSavedBottom));
        console::hide_cursor();
        getimage(kSavedLeft, kSavedTop, kSavedRight, kSavedBottom, saved_.data());
        console::show_cursor();
    }

    // The screen as it was when the view has not moved; otherwise the grid as
    // the edit mode draws it.
    void restore_screen() {
        console::hide_cursor();
        if (pro_sts_->top_row == entry_top_row_) {
            putimage(kSavedLeft, kSavedTop, saved_.data(), COPY_PUT);
        } else {
            draw_work_area();
            draw_grid(worket_, pro_sts_);
            clear_status();
        }
        console::show_cursor();
    }

    model::Cell (*worket_)[model::kGridRows];  // the view grid
    model::EditorState* pro_sts_;
    RunSession session_;
    const int entry_top_row_;
    model::ScreenArea areas_[kAreaCount];
    model::BarButton toolbar_[kEditButtons];
    RunLooks drawn_ = {};
    std::vector<unsigned char> saved_;
    std::int64_t due_ms_ = 0;
    std::int64_t shown_ms_ = 0;
    bool leave_ = false;
};

}  // namespace

void run_mode(model::Grid grid, model::EditorState* editor_state) {
    std::variant<RunSession, sim::Refusal> session = RunSession::start(editor_state->head.get());
    if (auto* refusal = std::get_if<sim::Refusal>(&session)) {
        refuse(*refusal);
        return;
    }
    RunLoop(grid, editor_state, std::get<RunSession>(std::move(session))).run();
}

}  // namespace shell
