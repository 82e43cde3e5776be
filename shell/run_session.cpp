#include "shell/run_session.h"

#include <cstring>
#include <string>

#include "sim/operand.h"

namespace shell {

std::variant<RunSession, sim::Refusal> RunSession::start(const model::Row* head, int scan_ms) {
    std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head);
    if (auto* refusal = std::get_if<sim::Refusal>(&compiled)) return *refusal;
    return RunSession(std::get<sim::Program>(std::move(compiled)), scan_ms);
}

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

void RunSession::toggle_input_of(const model::Cell& cell) {
    if (const std::optional<int> input = input_of(cell))
        state_.set_input(*input, !state_.bit({sim::Letter::X, *input}));
}

bool RunSession::energized(int row, int column) const {
    const std::size_t at = static_cast<std::size_t>(row) * model::kGridColumns + column;
    return row >= 0 && at < energized_.size() && energized_[at] != 0;
}

std::optional<int> input_of(const model::Cell& cell) {
    const int kind = model::base_kind(cell.id);
    if (!model::is_contact(kind)) return std::nullopt;
    const std::optional<sim::Operand> operand =
        sim::parse_operand(std::string(cell.name, strnlen(cell.name, sizeof cell.name)).c_str());
    if (!operand || operand->letter != sim::Letter::X) return std::nullopt;
    return operand->number;
}

}  // namespace shell
