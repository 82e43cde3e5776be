// Input scripts: one step a line, ordered by time in milliseconds, words and
// operands in any case, no blanks around '='.
//   500 X0=1              sets an input from that time on
//   1200 expect Y0=1      checks a bit (any operand's, T and C included)
//   1200 expect C3.count=2, 1200 expect T0.ms=300
//   700 force Y0=1        forces a bit (Y, M, S, T, C) from that time on
//   900 release Y0        ends its force
//   # starts a comment
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/operand.h"
#include "sim/program.h"
#include "sim/scan.h"
#include "sim/state.h"

namespace sim {

// The longest run a script, --until or --at may ask for: 2^31 - 1 ms, about
// 24.8 days of simulated time.
constexpr std::int64_t kLongestRunMs = 2147483647;
// The largest value an expectation compares with.
constexpr std::int64_t kLargestValue = 999'999'999'999'999;

struct Step {
    enum class Kind { set_input, expect_bit, expect_count, expect_ms, force, release };
    bool is_expectation() const {
        return kind == Kind::expect_bit || kind == Kind::expect_count || kind == Kind::expect_ms;
    }
    int line;  // from 1
    std::int64_t time_ms;
    Kind kind;
    Operand operand;
    std::int64_t value;
};

struct ScriptError {
    int line;
    std::string why;
};

// The steps of a script's lines (model::InputResult::lines), or the first
// bad line's number and what is wrong with it.
std::variant<std::vector<Step>, ScriptError> parse_script(std::span<const std::string_view> lines);
// The same, for a script held in a stream.
std::variant<std::vector<Step>, ScriptError> parse_script(std::istream& text);

// An input set, a force or a release acts on `state`; an expectation does nothing.
void apply(const Step& step, State& state);

// The value an expectation looks at in `state`.
std::int64_t observed(const State& state, const Step& expectation);

struct Failure {
    Step expectation;
    std::int64_t found;
    bool reached;  // false: the run ended before the expectation's time
};

// Runs scans from `state`, at the start of a run, while they start at or
// before end_ms. An input set, a force or a release at time t takes effect from
// the first scan that starts at or after t (before it starts); an expectation at time t is held
// against the state after the last scan that started at or before t. after_scan sees the state
// after every scan. Returns the expectations that failed or were not reached. With `energized`, it
// holds the energized cells of the last scan.
std::vector<Failure> run_script(const Program& program, const std::vector<Step>& steps,
                                State& state, std::int64_t end_ms,
                                const std::function<void(const State&)>& after_scan = {},
                                Energized* energized = nullptr);

// The run's end when no other is given: the script's last time.
std::int64_t last_time(const std::vector<Step>& steps);

}  // namespace sim
