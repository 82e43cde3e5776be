

#include "shell/run_mode.h"
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "console/screen_session.h"
#include "platform/graphics.h"
#include "platform/scan_codes.h"
#include "shell/cell_drawing.h"
#include "shell/dialogs.h"
#include "shell/edit_toolbar.h"
#include "shell/editor_exit.h"
#include "shell/grid_geometry.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/run_draw.h"
#include "shell/run_session.h"
#include "shell/screen_frame.h"
#include "shell/shortcuts.h"
#include "shell/status_bar.h"
#include "shell/texts.h"
#include "shell/unsaved_changes.h"

namespace shell {

namespace {

namespace sc = platform::scan_code;

constexpr int kTitleArea = 0, kMenuArea = 1, kToolbarArea = 3, kWorkArea = 4;
constexpr int kFirstPagingButton = 5;         // previous page, next page, up, down
constexpr std::int64_t kStatusEveryMs = 250;  // the status bar while running: each is a present
constexpr std::int64_t kMostBehindMs = 1000;  // further behind, real time starts afresh
constexpr std::int64_t kNoteMs = 2000;        // a note stays this long, or to the next input
// The scans wait for one another this long at least and then run as they are
// due: waking costs more than a scan (most in the browser, where each wake
// unwinds and rewinds the program's stack).
constexpr std::int64_t kFewestMsBetweenWakes = 50;

// The screen under run mode's picture: the work area and the status bar.
constexpr int kSavedLeft = 10, kSavedTop = 99, kSavedRight = 629, kSavedBottom = 471;

// The message box's reasons, short enough for it, follow the checker's
// Refusal::Reason; the status bar shows the whole reason.
static_assert(std::size(text::kRefusalReasons) ==
              static_cast<std::size_t>(sim::Refusal::Reason::box_without_operand));

RunFollower* run_follower = nullptr;

std::string short_reason(const sim::Refusal& refusal) {
    char reason[80];
    if (refusal.reason == sim::Refusal::Reason::checker)
        std::snprintf(reason, sizeof reason, text::kRuleNumber, refusal.rule);
    else
        std::snprintf(reason, sizeof reason, text::kRefusedCell, refusal.row, refusal.column,
                      text::kRefusalReasons[static_cast<int>(refusal.reason) - 1]);
    return reason;
}

// The status bar's one line of 76 characters: for the checker's refusal its
// second line, where and why (the box shows the rule's number).
std::string status_note(const sim::Refusal& refusal) {
    std::string text = sim::describe(refusal);
    text.erase(0, text.rfind('\n') + 1);
    constexpr std::size_t kStatusChars = 76;
    return text.substr(0, kStatusChars);
}

void refuse(const sim::Refusal& refusal) {
    console::hide_cursor();
    draw_run_note(status_note(refusal).c_str());
    console::show_cursor();
    const std::string reason = short_reason(refusal);
    message_box(200, 150, text::kErrorCaption, reason.c_str());
    console::hide_cursor();
    clear_status();
    console::show_cursor();
}

class RunLoop;
RunLoop* running = nullptr;  // the run in progress, for the run mode pull-down's items

class RunLoop {
  public:
    RunLoop(model::Grid grid, EditorState* editor_state, RunSession session)
        : worket_(grid),
          pro_sts_(editor_state),
          session_(std::move(session)),
          entry_top_row_(editor_state->top_row) {
        init_areas(areas_);
        init_toolbar_buttons(toolbar_);
        running = this;
    }
    ~RunLoop() { running = nullptr; }
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    const RunSession& session() const { return session_; }
    void stop() { leave_ = true; }
    void refuse_editing() {
        console::hide_cursor();
        note(text::kEditingRefused);
        console::show_cursor();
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
    // A key ends a note; F5, F6 and F7 run, the view keys move the view,
    // Alt+F4 and the discard question ask about unsaved changes, an editing
    // key is refused, any other key is dropped.
    void keys() {
        for (int byte = console::read_key_now(); byte >= 0 && !leave_;
             byte = console::read_key_now()) {
            note_until_ms_ = 0;
            const bool special = byte == 0 || byte == 0xE0;
            const int key = special ? console::kScanKey + console::read_key_now() : byte;
            if (key == console::kScanKey + sc::kF5) {
                leave_ = true;
            } else if (key == console::kScanKey + sc::kF6) {
                if (session_.paused) {
                    session_.scan();
                } else {
                    session_.paused = true;
                }
                show();
            } else if (key == console::kScanKey + sc::kF7) {
                if (session_.paused) {
                    session_.paused = false;
                    due_ms_ = console::clock_ms();
                    show();
                }
            } else if (key == console::kScanKey + sc::kAltF4) {
                exit_unless_kept();
            } else if (key == kDiscardQuestionKey) {
                answer_discard_question();
            } else if (const Shortcut* view = find_view_shortcut(key)) {
                move_view(view->run);
            } else {
                if (find_shortcut(key) != nullptr) refuse_editing();
                after_input();
            }
        }
    }

    // One read a pass: the pointer drawn where it is now, a click acted on.
    void mouse() {
        const bool clicked = console::take_click(0) == 1;
        std::int16_t x = 0, y = 0;
        console::read_pointer(&x, &y);
        if (const console::PointerPosition noted = console::noted_pointer();
            x != noted.x || y != noted.y) {
            console::erase_cursor();
            console::note_pointer_position();
            const console::PointerPosition now = console::noted_pointer();
            console::draw_cursor_at(now.x, now.y);
        }
        if (clicked) {
            note_until_ms_ = 0;
            click(x, y);
            after_input();
        }
    }

    bool in_area(int index) const {
        const ScreenArea& a = areas_[index];
        return console::pointer_inside(a.left_x, a.right_x, a.top_y, a.bottom_y) != 0;
    }

    // A click at (x, y), where the pointer was read for it.
    void click(int x, int y) {
        if (in_area(kWorkArea)) {
            const GridCell cell = cell_under(x, y);
            session_.click_on(worket_[cell.column][cell.row]);
            return;
        }
        if (in_area(kToolbarArea)) {
            for (int i = kFirstPagingButton; i < kEditButtons; ++i) {
                const BarButton& button = toolbar_[i];
                if (!console::pointer_inside(button.left_x, button.right_x, button.top_y,
                                             button.bottom_y))
                    continue;
                move_view(button.on_click.edit);
                return;
            }
        }
        if (in_area(kMenuArea) && on_view_label()) {
            show_view_menu();
            return;
        }
        const int maxx = getmaxx();
        if (in_area(kTitleArea) && console::pointer_inside(maxx - 20, maxx - 8, 8, 20))
            exit_unless_kept();
        for (const ScreenArea& area : areas_) {
            if (console::pointer_inside(area.left_x, area.right_x, area.top_y, area.bottom_y)) {
                refuse_editing();
                return;
            }
        }
    }

    bool on_view_label() const {
        BarButton labels[kMenus];
        init_menu_buttons(labels);
        const BarButton& view = labels[kViewMenu];
        return console::pointer_inside(view.left_x, view.right_x, view.top_y, view.bottom_y) != 0;
    }

    // The 视图 pull-down with 停止 for its last item, which ends run mode at
    // once; its other items are refused here. The scans wait while it is open.
    void show_view_menu() {
        PullDown pull_downs[kMenus];
        init_pull_downs(pull_downs);
        PullDown& view = pull_downs[kViewMenu];
        view.item_labels[kRunItem] = &text::kStop;
        for (int i = 0; i < view.item_count; ++i)
            view.item_commands[i].on_click = [](model::Grid, EditorState*) {
                running->refuse_editing();
            };
        view.item_commands[kRunItem].on_click = [](model::Grid, EditorState*) { running->stop(); };
        show_pull_down(kViewMenu, pull_downs, worket_, pro_sts_, true);
    }

    // A toolbar paging button or a view key: the view moved, drawn afresh.
    void move_view(void (*command)(model::Grid, EditorState*)) {
        command(worket_, pro_sts_);
        console::hide_cursor();
        draw_work_area();
        draw_run_grid(worket_, pro_sts_->top_row, session_, drawn_);
        show_status_unless_noted();
        console::show_cursor();
    }

    // A note in the status bar, kept there for kNoteMs or to the next key or click.
    void note(const char* text) {
        draw_run_note(text);
        note_until_ms_ = console::clock_ms() + kNoteMs;
        note_shown_ = true;
    }

    void draw_status() {
        draw_run_status(session_);
        shown_ms_ = console::clock_ms();
        note_shown_ = false;
    }

    void show_status_unless_noted() {
        if (console::clock_ms() >= note_until_ms_) draw_status();
    }

    // After a click or a key that F5, F6 and F7 do not handle: a force drawn
    // at once, and the status back when the input ended a note.
    void after_input() {
        console::hide_cursor();
        if (run_grid_stale(worket_, pro_sts_->top_row, session_, drawn_))
            draw_run_grid(worket_, pro_sts_->top_row, session_, drawn_);
        if (note_shown_ && console::clock_ms() >= note_until_ms_) draw_status();
        console::show_cursor();
    }

    // The scans due by now, then the changed cells; paused, none.
    void scans() {
        if (run_follower != nullptr) run_follower->follow(session_.state());
        if (session_.paused) {
            console::wake_at(run_follower != nullptr ? console::clock_ms() + kFollowEveryMs : -1);
            return;
        }
        const std::int64_t now = console::clock_ms();
        if (now - due_ms_ > kMostBehindMs) due_ms_ = now;
        const int scan_ms = session_.state().scan_ms;
        for (; due_ms_ <= now; due_ms_ += scan_ms) session_.scan();
        // Drawing only what changed: every pixel drawn, the pointer's too,
        // is a picture to present.
        const bool grid_stale = run_grid_stale(worket_, pro_sts_->top_row, session_, drawn_);
        const bool status_due = now - shown_ms_ >= kStatusEveryMs && now >= note_until_ms_;
        if (grid_stale || status_due) {
            console::hide_cursor();
            if (grid_stale) draw_run_grid(worket_, pro_sts_->top_row, session_, drawn_);
            if (status_due) draw_status();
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
        if (run_grid_stale(worket_, pro_sts_->top_row, session_, drawn_))
            draw_run_grid(worket_, pro_sts_->top_row, session_, drawn_);
        show_status_unless_noted();
        console::show_cursor();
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
    EditorState* pro_sts_;
    RunSession session_;
    const int entry_top_row_;
    ScreenArea areas_[kAreaCount];
    BarButton toolbar_[kEditButtons];
    RunLooks drawn_ = {};
    std::vector<unsigned char> saved_;
    std::int64_t due_ms_ = 0;
    std::int64_t shown_ms_ = 0;
    std::int64_t note_until_ms_ = 0;  // the status waits while a note is shown
    bool note_shown_ = false;         // a note is in the status bar now
    bool leave_ = false;
};

}  // namespace

const RunSession* running_session() {
    return running != nullptr ? &running->session() : nullptr;
}

void set_run_follower(RunFollower* follower) {
    run_follower = follower;
}

void run_mode(model::Grid grid, EditorState* editor_state) {
    std::variant<RunSession, sim::Refusal> session = RunSession::start(editor_state->head.get());
    if (auto* refusal = std::get_if<sim::Refusal>(&session)) {
        refuse(*refusal);
        return;
    }
    RunLoop(grid, editor_state, std::get<RunSession>(std::move(session))).run();
}

}  // namespace shell
