/*
 * Shadows a run mode session with a second simulation and reports the first disagreement.
 * before_press turns a coming click into a timed step for the contact or coil under the pointer;
 * look later replays those steps up to the session's scan count and compares the two states. Both
 * start a new shadow run when the session changes, so either may be called first. A click has to
 * be noted before the press reaches run mode, since its time is read from the session's state at
 * that moment.
 */
#include "tests/support/run_watch.h"

#include <cstring>

#include "platform/mouse_driver.h"
#include "shell/dialogs.h"
#include "shell/run_mode.h"
#include "sim/operand.h"
#include "sim/scan.h"

namespace scenario {

namespace {

// The work area, strictly inside, and its cells: 60 by 35 pixels from
// (20, 100); the margins left and right of the grid belong to the nearest column.
constexpr int kAreaLeft = 10, kAreaRight = 629, kAreaTop = 100, kAreaBottom = 450;

// Gives nothing for cells outside the contact-to-output-coil range of kinds, so clicks on them
// leave no step. The name's length is bounded because it may fill its array without a terminating
// zero.
std::optional<sim::Operand> operand_named(const model::Cell& cell) {
    const int kind = model::base_kind(cell.id);
    if (kind < model::kContactNo || kind > model::kOutputCoil) return std::nullopt;
    return sim::parse_operand(std::string(cell.name, strnlen(cell.name, sizeof cell.name)).c_str());
}

// The first place where the two states differ, for a person.
std::string difference(const sim::State& expected, const sim::State& found) {
    if (expected.scans != found.scans) return "scan count";
    for (std::size_t i = 0; i < expected.bits.size(); ++i) {
        const std::string name = sim::operand_name(sim::operand_at(static_cast<int>(i)));
        if (expected.bits[i] != found.bits[i])
            return name + " is " + std::to_string(found.bits[i]) + ", the simulator has " +
                   std::to_string(expected.bits[i]);
        if (expected.forced[i] != found.forced[i] || expected.forced_to[i] != found.forced_to[i])
            return "the force of " + name;
    }
    if (expected.timer_ms != found.timer_ms || expected.timer_running != found.timer_running ||
        expected.timer_start != found.timer_start)
        return "a timer";
    if (expected.count != found.count) return "a counter's count";
    // Reached only by elimination: the caller has already found the states unequal.
    return "an edge memory";
}

}  // namespace

void RunWatch::start_run() {
    std::variant<sim::Program, sim::Refusal> compiled = sim::compile(editor_state_.head.get());
    const shell::RunSession* session = shell::running_session();
    // Emptied first, so a refused program leaves no run and look can report the refusal.
    run_.reset();
    if (std::holds_alternative<sim::Program>(compiled)) {
        sim::Program program = std::get<sim::Program>(std::move(compiled));
        // Built while program still holds its value; the next line moves it away.
        sim::State state(program, session->state().scan_ms);
        run_.emplace(Run{std::move(program), std::move(state), {}, 0});
    }
    session_ = session;
    ++runs_;
}

void RunWatch::before_press() {
    const shell::RunSession* session = shell::running_session();
    if (session == nullptr) return;
    if (session != session_ || !run_) start_run();
    if (shell::box_waiting()) return;  // the box in front takes the press
    platform::MouseRegisters regs{3, 0, 0, 0};
    platform::mouse_interrupt(regs);
    if ((regs.bx & 1) != 0) return;  // already down: a press fed now is no new press
    const int x = regs.cx, y = regs.dx;
    if (!(kAreaLeft < x && x < kAreaRight && kAreaTop < y && y < kAreaBottom)) return;
    // Left of x = 20 the division gives 0, and the upper bound catches the right margin. For
    // example, (145, 180) gives column 125 / 60 = 2 and row 80 / 35 = 2.
    const int column = std::max(0, std::min((x - 20) / 60, model::kGridColumns - 1));
    const int row = std::min((y - 100) / 35, model::kGridRows - 1);
    note_click(grid_[column][row], session->state().time_ms());
}

void RunWatch::note_click(const model::Cell& cell, std::int64_t time_ms) {
    const std::optional<sim::Operand> operand = operand_named(cell);
    if (!operand || !run_) return;
    ++clicks_;
    // The operand as the watch's own steps leave it.
    std::optional<sim::Step> last;
    // The latest step wins, applied or not, so two clicks between scans still count as two.
    for (const sim::Step& step : run_->steps)
        if (step.operand == *operand) last = step;
    sim::Step step{0, time_ms, sim::Step::Kind::set_input, *operand, 0};
    if (operand->letter == sim::Letter::X) {
        // An input reads as last set, 0 before any click.
        step.value = last && last->value != 0 ? 0 : 1;
    } else if (!last || last->kind == sim::Step::Kind::release) {
        // Successive clicks on one such operand give force 1, force 0, release, then force 1
        // again.
        step.kind = sim::Step::Kind::force;
        step.value = 1;
    } else if (last->value == 1) {
        step.kind = sim::Step::Kind::force;
        step.value = 0;
    } else {
        step.kind = sim::Step::Kind::release;
    }
    run_->steps.push_back(step);
}

void RunWatch::follow(std::int64_t scans) {
    Run& run = *run_;
    const auto act_on_due_steps = [&run] {
        // Stops at the first step not yet due, so steps must stay in time order; applied persists
        // between calls, so no step acts twice.
        for (; run.applied < run.steps.size() &&
               run.steps[run.applied].time_ms <= run.state.time_ms();
             ++run.applied)
            sim::apply(run.steps[run.applied], run.state);
    };
    while (run.state.scans < scans) {
        act_on_due_steps();
        sim::run_scan(run.program, run.state);
        ++scans_compared_;
    }
    act_on_due_steps();
}

std::string RunWatch::look() {
    const shell::RunSession* session = shell::running_session();
    if (session == nullptr) {
        // Forgotten so that a later session at the same address is not taken for this one.
        session_ = nullptr;
        run_.reset();
        return {};
    }
    if (session != session_ || !run_) start_run();
    if (!run_) return "run mode runs a program the simulator refuses";
    // The shadow run can only move forward, so a smaller count could never be matched.
    if (session->state().scans < run_->state.scans) return "run mode's scan count went back";
    follow(session->state().scans);
    if (run_->state == session->state()) return {};
    return "run mode after " + std::to_string(session->state().scans) +
           " scans differs from the simulator: " + difference(run_->state, session->state());
}

}  // namespace scenario
