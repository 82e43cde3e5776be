/*
 * Keeps one compiled program with its state and energized flags, and answers the drawing code's
 * questions about them. start hands back either a refusal or a ready session; scan and follow then
 * advance the same state and flags, while click_on changes inputs and forces between scans. The
 * queries only read, so a new force shows at once but the energized cells change with the next
 * scan.
 */
#include "shell/run_session.h"

#include <cstdio>
#include <cstring>

#include "sim/operand.h"

namespace shell {

namespace {

// The operand a contact or a coil names, or nothing for any other cell and
// for a name no operand has.
std::optional<sim::Operand> operand_of(const model::Cell& cell) {
    const int kind = model::base_kind(cell.id);
    if (!model::is_contact(kind) && kind != model::kOutputCoil) return std::nullopt;
    // A name may fill its whole array with no terminating zero, so its length is bounded before
    // parsing.
    return sim::parse_operand(std::string(cell.name, strnlen(cell.name, sizeof cell.name)).c_str());
}

// At most six characters, the width of a cell's parameter line.
constexpr std::size_t kLineChars = 6;

// Tenths of a second under 1000 s, whole seconds under 100000 s, hours above.
std::string timer_text(std::int64_t ms) {
    char text[32];
    const auto tenths = static_cast<long long>(ms / 100);
    // Divisions cut rather than round: 999,999 ms is 9999 tenths and gives "999.9s", six
    // characters, while 1,000,000 ms gives "1000s".
    if (tenths < 10000) {
        std::snprintf(text, sizeof text, "%lld.%llds", tenths / 10, tenths % 10);
    } else if (ms < 100'000'000) {
        std::snprintf(text, sizeof text, "%llds", static_cast<long long>(ms / 1000));
    } else {
        std::snprintf(text, sizeof text, "%lldh", static_cast<long long>(ms / 3'600'000));
    }
    return text;
}

// "count/preset", or the count alone where both do not fit.
std::string counter_text(std::int32_t count, std::int32_t preset) {
    std::string text = std::to_string(count) + "/" + std::to_string(preset);
    // 12 of 100 gives "12/100", which just fits; 123 of 100 would take seven characters, so only
    // "123" is shown.
    return text.size() <= kLineChars ? text : std::to_string(count);
}

}  // namespace

std::variant<RunSession, sim::Refusal> RunSession::start(const model::Row* head, int scan_ms) {
    std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head);
    if (auto* refusal = std::get_if<sim::Refusal>(&compiled)) return *refusal;
    return RunSession(std::get<sim::Program>(std::move(compiled)), scan_ms);
}

// Members are initialised in declaration order, so state_ and the flags are built from program_
// after the move has filled it. The zeros mean nothing is energized before the first scan.
RunSession::RunSession(sim::Program program, int scan_ms)
    : program_(std::move(program)),
      state_(program_, scan_ms),
      energized_(program_.rows.size() * model::kGridColumns, 0) {}

void RunSession::scan() {
    sim::run_scan(program_, state_, &energized_);
}

std::vector<sim::Failure> RunSession::follow(
    const std::vector<sim::Step>& steps, std::int64_t end_ms,
    const std::function<void(const sim::State&)>& after_scan) {
    return sim::run_script(program_, steps, state_, end_ms, after_scan, &energized_);
}

void RunSession::click_on(const model::Cell& cell) {
    const std::optional<sim::Operand> operand = operand_of(cell);
    if (!operand) return;
    if (operand->letter == sim::Letter::X) {
        // No click count is kept: the force and the bit tell which step comes next.
        state_.set_input(operand->number, !state_.bit(*operand));
    } else if (!state_.is_forced(*operand)) {
        state_.force(*operand, true);
    } else if (state_.bit(*operand)) {
        state_.force(*operand, false);
    } else {
        state_.release(*operand);
    }
}

bool RunSession::energized(int row, int column) const {
    // A negative row wraps to a huge index here, but the row test below rejects it first.
    const std::size_t at = static_cast<std::size_t>(row) * model::kGridColumns + column;
    return row >= 0 && at < energized_.size() && energized_[at] != 0;
}

std::optional<bool> RunSession::force_of(const model::Cell& cell) const {
    const std::optional<sim::Operand> operand = operand_of(cell);
    if (!operand || !state_.is_forced(*operand)) return std::nullopt;
    return state_.bit(*operand);
}

std::string RunSession::output_value(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= program_.rows.size()) return {};
    const sim::Output& output = program_.rows[row].output;
    const sim::Operand operand = sim::operand_at(output.bit);
    if (output.act == sim::Act::timer) return timer_text(state_.timer_ms[operand.number]);
    if (output.act == sim::Act::counter)
        return counter_text(state_.count[operand.number], output.preset);
    return {};
}

}  // namespace shell
