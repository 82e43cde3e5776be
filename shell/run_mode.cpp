#include "shell/run_mode.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "console/screen_session.h"
#include "console/mouse_cursor.h"
#include "platform/graphics.h"
#include "shell/edit_toolbar.h"
#include "shell/editor_exit.h"
#include "shell/main_loop.h"
#include "shell/cell_drawing.h"
#include "shell/status_bar.h"
#include "shell/dialogs.h"
#include "shell/screen_frame.h"
#include "shell/run_draw.h"
#include "shell/run_session.h"

namespace {

constexpr int kTitleArea = 0, kToolbarArea = 3, kWorkArea = 4;
constexpr int kFirstPagingButton = 5;         // previous page, next page, up, down
constexpr std::int64_t kStatusEveryMs = 250;  // the status bar while running: each is a present
constexpr std::int64_t kMostBehindMs = 1000;  // further behind, real time starts afresh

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
    MouseHide();
    DrawRunNote(sim::describe(refusal).c_str());
    MouseShow();
    const std::string reason = short_reason(refusal);
    Msgbox(200, 150, "ERROR", reason.c_str(), static_cast<std::int16_t>(reason.size() / 2), 1);
    MouseHide();
    SB_clear();
    MouseShow();
}

class RunLoop {
  public:
    RunLoop(Grid worket, PRO_STATUES* pro_sts, RunSession session)
        : worket_(worket),
          pro_sts_(pro_sts),
          session_(std::move(session)),
          entry_tabley_(pro_sts->tabley) {
        aa_io_ini(areas_);
        Et_Bn_ini(toolbar_);
    }

    void run() {
        save_screen();
        MouseHide();
        draw_all();
        MouseShow();
        due_ms_ = clock_ms();
        while (!leave_) {
            keys();
            mouse();
            if (!leave_) scans();
        }
        wake_at(-1);
        restore_screen();
    }

  private:
    void keys() {
        for (int byte = read_key_now(); byte >= 0 && !leave_; byte = read_key_now()) {
            if (byte != 0 && byte != 0xE0) continue;
            switch (read_key_now()) {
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
                        due_ms_ = clock_ms();
                        show();
                    }
                    break;
            }
        }
    }

    // One read a pass: the pointer drawn where it is now, a click acted on.
    void mouse() {
        const bool clicked = mouse_getinput(0) == 1;
        std::int16_t x = 0, y = 0;
        MouseGetxy(&x, &y);
        if (x != MouseX || y != MouseY) {
            MouseOff();
            MouseGetXY();
            MouseOn(MouseX, MouseY);
        }
        if (clicked) click();
    }

    bool in_area(int index) const {
        const AREA_info& a = areas_[index];
        return mouseon(a.a_lt, a.a_rt, a.a_tp, a.a_bm) != 0;
    }

    void click() {
        if (in_area(kWorkArea)) {
            const int column =
                std::min((MouseX - areas_[kWorkArea].a_lt - 10) / 60, kGridColumns - 1);
            const int row = std::min((MouseY - areas_[kWorkArea].a_tp) / 35, kGridRows - 1);
            session_.toggle_input_of(worket_[std::max(column, 0)][row]);
            return;
        }
        if (in_area(kToolbarArea)) {
            for (int i = kFirstPagingButton; i < kEditButtons; ++i) {
                const MU_BOTTON_INFO& button = toolbar_[i];
                if (!mouseon(button.b_lt, button.b_rt, button.b_tp, button.b_bm)) continue;
                button.onltck.edit(worket_, pro_sts_);
                MouseHide();
                WorkPlace();
                draw_all();
                MouseShow();
                return;
            }
        }
        const int maxx = getmaxx();
        if (in_area(kTitleArea) && mouseon(maxx - 20, maxx - 8, 8, 20)) OnEnd();
        for (const AREA_info& area : areas_) {
            if (mouseon(area.a_lt, area.a_rt, area.a_tp, area.a_bm)) {
                MouseHide();
                DrawRunNote("editing is refused while running: F5 leaves run mode");
                MouseShow();
                shown_ms_ = clock_ms();
                return;
            }
        }
    }

    // The scans due by now, then the changed cells; paused, none.
    void scans() {
        if (session_.paused) {
            wake_at(-1);
            return;
        }
        const std::int64_t now = clock_ms();
        if (now - due_ms_ > kMostBehindMs) due_ms_ = now;
        const int scan_ms = session_.state().scan_ms;
        for (; due_ms_ <= now; due_ms_ += scan_ms) session_.scan();
        // Drawing only what changed: every pixel drawn, the pointer's too,
        // is a picture to present.
        const bool grid_stale = RunGridStale(pro_sts_->tabley, session_, drawn_);
        const bool status_due = now - shown_ms_ >= kStatusEveryMs;
        if (grid_stale || status_due) {
            MouseHide();
            if (grid_stale) DrawRunGrid(worket_, pro_sts_->tabley, session_, drawn_);
            if (status_due) {
                DrawRunStatus(session_);
                shown_ms_ = now;
            }
            MouseShow();
        }
        wake_at(due_ms_);
    }

    void draw_all() {
        DrawRunGrid(worket_, pro_sts_->tabley, session_, drawn_);
        DrawRunStatus(session_);
    }

    void show() {
        MouseHide();
        if (RunGridStale(pro_sts_->tabley, session_, drawn_))
            DrawRunGrid(worket_, pro_sts_->tabley, session_, drawn_);
        DrawRunStatus(session_);
        MouseShow();
        shown_ms_ = clock_ms();
    }

    void save_screen() {
        saved_.resize(imagesize(kSavedLeft, kSavedTop, kSavedRight, kSavedBottom));
        MouseHide();
        getimage(kSavedLeft, kSavedTop, kSavedRight, kSavedBottom, saved_.data());
        MouseShow();
    }

    // The screen as it was when the view has not moved; otherwise the grid as
    // the edit mode draws it.
    void restore_screen() {
        MouseHide();
        if (pro_sts_->tabley == entry_tabley_) {
            putimage(kSavedLeft, kSavedTop, saved_.data(), COPY_PUT);
        } else {
            WorkPlace();
            reflash(worket_, pro_sts_);
            SB_clear();
        }
        MouseShow();
    }

    WORKET (*worket_)[kGridRows];  // the view grid
    PRO_STATUES* pro_sts_;
    RunSession session_;
    const int entry_tabley_;
    AREA_info areas_[kAreaCount];
    MU_BOTTON_INFO toolbar_[kEditButtons];
    RunLooks drawn_ = {};
    std::vector<unsigned char> saved_;
    std::int64_t due_ms_ = 0;
    std::int64_t shown_ms_ = 0;
    bool leave_ = false;
};

}  // namespace

void RunMode(Grid worket, PRO_STATUES* pro_sts) {
    std::variant<RunSession, sim::Refusal> session = RunSession::start(pro_sts->head.get());
    if (auto* refusal = std::get_if<sim::Refusal>(&session)) {
        refuse(*refusal);
        return;
    }
    RunLoop(worket, pro_sts, std::get<RunSession>(std::move(session))).run();
}
