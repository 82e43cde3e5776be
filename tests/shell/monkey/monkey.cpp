#include "tests/shell/monkey/monkey.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/keyboard.h"
#include "platform/scripted.h"
#include "platform/surface.h"
#include "shell/editor_state.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"
#include "tests/shell/monkey/events.h"
#include "tests/shell/monkey/invariants.h"
#include "tests/support/program_file_watch.h"
#include "tests/support/run_watch.h"
#include "tests/support/temp_folder.h"
#include "tests/support/watchdog.h"

using namespace model;
using namespace shell;

namespace monkey {
namespace sc = platform::scripted;
namespace fs = std::filesystem;
namespace {

// Thrown from the check that runs between two events.
struct Broken {
    std::string what;
};

// What one start of the program owns.
struct Editor {
    Grid grid{};
    EditorState editor_state{};
};

class Session {
  public:
    Session(std::uint64_t seed, std::uint64_t events)
        : source_(seed),
          limit_(events),
          watchdog_("monkey seed " + std::to_string(seed), kHangLimit) {
        report_.seed = seed;
    }

    Report run() {
        const test_support::TempFolder folder(test_support::TempFolder::Enter::yes);
        for (;;) {
            if (start_once()) return report_;
            ++report_.restarts;
        }
    }

  private:
    // Runs the program from its welcome screen; true when the session is over.
    bool start_once() {
        Editor editor;
        editor_ = &editor;
        scenario::ProgramFileWatch watch;
        watch_ = &watch;
        scenario::RunWatch runs(editor.grid, editor.editor_state);
        run_watch_ = &runs;
        struct Count {  // whichever way this start ends
            const scenario::ProgramFileWatch& watch;
            const scenario::RunWatch& runs;
            Report& report;
            ~Count() {
                report.saves += watch.saves_seen();
                report.opens += watch.opens_seen();
                report.runs += runs.runs_seen();
                report.scans += runs.scans_compared();
                report.run_clicks += runs.clicks_seen();
            }
        } count{watch, runs, report_};
        checking_ = false;
        source_.restart();
        platform::surface_reset();
        sc::set_script({});
        feed_next();
        try {
            start_editor();
            // From here on the state exists: run_editor_on sets every field
            // before its first query of the mouse.
            checking_ = true;
            run_editor_on(editor.grid, &editor.editor_state);
        } catch (const sc::ScriptEnded&) {
            return true;
        } catch (const sc::ProgramEnded&) {
            // The check behind the last event never ran: the program had ended.
            try {
                check();
            } catch (const Broken& broken) {
                return fail(broken);
            }
            return report_.events == limit_;
        } catch (const Broken& broken) {
            return fail(broken);
        }
        return true;  // run_editor_on never returns
    }

    bool fail(const Broken& broken) {
        report_.failure = Failure{report_.events, broken.what};
        return true;
    }

    // Queues the next event and, behind it, the check of what it did. Keys
    // typed while unread ones wait are lost, as with a full type-ahead
    // buffer, so the buffer never holds more than one burst.
    void feed_next() {
        if (report_.events == limit_) return;  // the program's next wait ends the run
        sc::Step event = source_.next();
        while (event.kind == sc::Step::Kind::keys && !platform::keyboard_empty())
            event = source_.next();
        ++report_.events;
        watchdog_.alive(report_.events);
        // A left press is read by the run watch first, where the pointer is.
        if (event.kind == sc::Step::Kind::button_down && event.button == 0)
            sc::append({sc::call([this] {
                if (checking_) run_watch_->before_press();
            })});
        sc::append({std::move(event), sc::call([this] {
                        check();
                        feed_next();
                    })});
    }

    void check() {
        if (!checking_) return;
        if (std::string what = broken_invariant(editor_->grid, editor_->editor_state);
            !what.empty())
            throw Broken{std::move(what)};
        if (std::string what = watch_->look(editor_->grid, editor_->editor_state); !what.empty())
            throw Broken{std::move(what)};
        if (std::string what = run_watch_->look(); !what.empty()) throw Broken{std::move(what)};
    }

    // An event takes milliseconds, even in the sanitizer build.
    static constexpr std::chrono::seconds kHangLimit{30};

    EventSource source_;
    const std::uint64_t limit_;
    scenario::Watchdog watchdog_;
    Report report_;
    Editor* editor_ = nullptr;
    scenario::ProgramFileWatch* watch_ = nullptr;
    scenario::RunWatch* run_watch_ = nullptr;
    bool checking_ = false;
};

}  // namespace

Report run(std::uint64_t seed, std::uint64_t events) {
    return Session(seed, events).run();
}

std::string describe(const Report& report) {
    std::string line =
        "seed " + std::to_string(report.seed) + ": " + std::to_string(report.events) + " events, " +
        std::to_string(report.restarts) + " restarts, " + std::to_string(report.saves) +
        " saves and " + std::to_string(report.opens) + " opens compared, " +
        std::to_string(report.runs) + " runs with " + std::to_string(report.scans) + " scans and " +
        std::to_string(report.run_clicks) + " clicks on operands held against the simulator";
    if (report.failure)
        line += ", FAILED at event " + std::to_string(report.failure->event) + ": " +
                report.failure->what;
    else
        line += ", every invariant held";
    return line;
}

}  // namespace monkey
