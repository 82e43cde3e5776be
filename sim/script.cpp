#include "sim/script.h"

#include <charconv>
#include <sstream>

#include "sim/scan.h"

namespace sim {

namespace {

// A whole decimal number of at most 15 digits (times and values stay far
// from overflow).
bool read_number(const std::string& text, std::int64_t* value) {
    if (text.empty() || text.size() > 15) return false;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, *value);
    return error == std::errc{} && at == end && *value >= 0;
}

// `force OP=0|1` and `release OP`, the words after the time.
std::variant<Step, std::string> read_force(Step step, const std::string& word,
                                           const std::string& target, const std::string& rest) {
    step.kind = word == "force" ? Step::Kind::force : Step::Kind::release;
    if (target.empty()) return word + " what?";
    if (!rest.empty()) return "more than one step on the line";
    const std::size_t equals = target.find('=');
    if ((step.kind == Step::Kind::force) != (equals != std::string::npos))
        return step.kind == Step::Kind::force ? "'" + target + "' has no '='"
                                              : "release takes an operand, not '" + target + "'";
    const std::string name = target.substr(0, equals);
    const std::optional<Operand> operand = parse_operand(name.c_str());
    if (!operand) return "'" + name + "' is not an operand";
    if (operand->letter == Letter::X) return "inputs (X) are set, not forced: " + name;
    step.operand = *operand;
    if (step.kind == Step::Kind::release) return step;
    const std::string value = target.substr(equals + 1);
    if (!read_number(value, &step.value) || step.value > 1) return "a bit is 0 or 1, not " + value;
    return step;
}

std::variant<Step, std::string> read_step(const std::string& line) {
    std::istringstream words(line);
    std::string time, first, second, rest;
    words >> time >> first >> second >> rest;
    Step step{};
    if (!read_number(time, &step.time_ms)) return "'" + time + "' is not a time in milliseconds";
    if (first == "force" || first == "release") return read_force(step, first, second, rest);
    const bool expect = first == "expect";
    const std::string assignment = expect ? second : first;
    if (assignment.empty()) return std::string(expect ? "expect what?" : "no step after the time");
    if (!rest.empty() || (!expect && !second.empty())) return "more than one step on the line";
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) return "'" + assignment + "' has no '='";
    std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    step.kind = expect ? Step::Kind::expect_bit : Step::Kind::set_input;
    if (expect && name.ends_with(".count")) {
        step.kind = Step::Kind::expect_count;
        name.resize(name.size() - 6);
    } else if (expect && name.ends_with(".ms")) {
        step.kind = Step::Kind::expect_ms;
        name.resize(name.size() - 3);
    }
    const std::optional<Operand> operand = parse_operand(name.c_str());
    if (!operand) return "'" + name + "' is not an operand";
    step.operand = *operand;
    if (step.kind == Step::Kind::set_input && operand->letter != Letter::X)
        return "only inputs (X) are set, not " + name;
    if (step.kind == Step::Kind::expect_count && operand->letter != Letter::C)
        return ".count is a counter's (C), not " + name + "'s";
    if (step.kind == Step::Kind::expect_ms && operand->letter != Letter::T)
        return ".ms is a timer's (T), not " + name + "'s";
    if (!read_number(value, &step.value)) return "'" + value + "' is not a value";
    const bool is_bit = step.kind == Step::Kind::set_input || step.kind == Step::Kind::expect_bit;
    if (is_bit && step.value > 1) return "a bit is 0 or 1, not " + value;
    return step;
}

}  // namespace

std::variant<std::vector<Step>, ScriptError> parse_script(std::istream& text) {
    std::vector<Step> steps;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::variant<Step, std::string> step = read_step(line);
        if (auto* why = std::get_if<std::string>(&step)) return ScriptError{number, *why};
        Step& read = std::get<Step>(step);
        if (!steps.empty() && read.time_ms < steps.back().time_ms)
            return ScriptError{number, "time " + std::to_string(read.time_ms) + " comes before " +
                                           std::to_string(steps.back().time_ms)};
        read.line = number;
        steps.push_back(read);
    }
    return steps;
}

std::int64_t observed(const State& state, const Step& expectation) {
    switch (expectation.kind) {
        case Step::Kind::expect_count:
            return state.count[expectation.operand.number];
        case Step::Kind::expect_ms:
            return state.timer_ms[expectation.operand.number];
        case Step::Kind::set_input:
        case Step::Kind::expect_bit:
        case Step::Kind::force:
        case Step::Kind::release:
            break;
    }
    return state.bit(expectation.operand) ? 1 : 0;
}

void apply(const Step& step, State& state) {
    switch (step.kind) {
        case Step::Kind::set_input:
            state.set_input(step.operand.number, step.value != 0);
            break;
        case Step::Kind::force:
            state.force(step.operand, step.value != 0);
            break;
        case Step::Kind::release:
            state.release(step.operand);
            break;
        case Step::Kind::expect_bit:
        case Step::Kind::expect_count:
        case Step::Kind::expect_ms:
            break;
    }
}

std::vector<Failure> run_script(const Program& program, const std::vector<Step>& steps,
                                State& state, std::int64_t end_ms,
                                const std::function<void(const State&)>& after_scan,
                                Energized* energized) {
    std::vector<Failure> failures;
    std::size_t input = 0, expectation = 0;
    while (state.time_ms() <= end_ms) {
        for (; input < steps.size() && steps[input].time_ms <= state.time_ms(); ++input)
            apply(steps[input], state);
        run_scan(program, state, energized);
        if (after_scan) after_scan(state);
        // Due before the next scan starts: held against this scan's state.
        for (; expectation < steps.size() && steps[expectation].time_ms < state.time_ms();
             ++expectation) {
            const Step& step = steps[expectation];
            if (!step.is_expectation()) continue;
            if (const std::int64_t found = observed(state, step); found != step.value)
                failures.push_back({step, found, true});
        }
    }
    for (; expectation < steps.size(); ++expectation) {
        if (steps[expectation].is_expectation()) failures.push_back({steps[expectation], 0, false});
    }
    return failures;
}

std::int64_t last_time(const std::vector<Step>& steps) {
    return steps.empty() ? 0 : steps.back().time_ms;
}

}  // namespace sim
