/*
 * Turns script lines into steps ordered by time and plays them against the scans of a program.
 * parse_script cuts each line at '#', and read_step reads its time, then picks a reader by the
 * word that follows; a reader gives back a finished Step or a message, and the first message ends
 * the parse. run_script relies on the order parse_script enforces: two cursors walk the same
 * steps, one ahead of each scan for what changes the state, one behind it for what is expected of
 * it.
 */
#include "sim/script.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "model/text_escape.h"
#include "sim/scan.h"

namespace sim {

namespace {

using Words = std::vector<std::string_view>;
using StepOrWhy = std::variant<Step, std::string>;

// `text` quoted as a message shows input bytes: escaped, cut to 40.
std::string quoted(std::string_view text) {
    return "'" + model::shown_input(text) + "'";
}

// The sizes are compared first, since std::equal with three iterators would read past a shorter
// `b`. The casts matter because std::tolower is undefined for a negative char, which a byte above
// 127 may be.
bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The size test keeps the subtraction from wrapping. A text that is only the suffix matches too,
// so `.count=1` leaves an empty operand name.
bool ends_with_word(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           same_word(text.substr(text.size() - suffix.size()), suffix);
}

// The words of a line: runs of bytes between blanks, tabs and returns.
Words split_words(std::string_view line) {
    // The words are views into `line` and last no longer than its bytes.
    Words words;
    for (std::size_t at = 0;;) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        // The last word may have no blank after it; find_first_of then gives npos, which min
        // brings back to the line's end.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// A whole decimal number, digits only.
enum class Number { ok, not_digits, too_large };
// `value` is written only once the text is known to be digits; on too_large it holds the digits
// taken so far, not the number.
Number read_number(std::string_view text, std::int64_t highest, std::int64_t* value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return Number::not_digits;
    *value = 0;
    for (const char digit : text) {
        // Tested before multiplying, so the value can't overflow. With highest 2147483647 and
        // 214748364 read, a 7 gives the limit 214748364 and is taken; an 8 gives 214748363 and is
        // refused.
        if (*value > (highest - (digit - '0')) / 10) return Number::too_large;
        *value = *value * 10 + (digit - '0');
    }
    return Number::ok;
}

// The operand named in any case, as the editor takes names.
std::optional<Operand> operand_named(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return std::nullopt;  // no C string holds it
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return parse_operand(upper.c_str());
}

// NAME=VALUE into the step's operand and value.
std::optional<std::string> read_assignment(std::string_view assignment, Step& step) {
    // The first '=' splits the word; a second one stays in the value, where read_number refuses
    // it.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return quoted(assignment) + " has no '='";
    std::string_view name = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    // Only an expectation may name a count or a time. The kind changes here, ahead of the checks
    // below, because they choose the letter and the range allowed by it.
    if (step.kind == Step::Kind::expect_bit && ends_with_word(name, ".count")) {
        step.kind = Step::Kind::expect_count;
        name.remove_suffix(6);
    } else if (step.kind == Step::Kind::expect_bit && ends_with_word(name, ".ms")) {
        step.kind = Step::Kind::expect_ms;
        name.remove_suffix(3);
    }
    const std::optional<Operand> operand = operand_named(name);
    if (!operand) return quoted(name) + " is not an operand";
    step.operand = *operand;
    const std::string shown = operand_name(*operand);
    if (step.kind == Step::Kind::set_input && operand->letter != Letter::X)
        return "only inputs (X) are set, not " + shown;
    if (step.kind == Step::Kind::force && operand->letter == Letter::X)
        return "inputs (X) are set, not forced: " + shown;
    if (step.kind == Step::Kind::expect_count && operand->letter != Letter::C)
        return ".count is a counter's (C), not " + shown + "'s";
    if (step.kind == Step::Kind::expect_ms && operand->letter != Letter::T)
        return ".ms is a timer's (T), not " + shown + "'s";
    if (read_number(value, kLargestValue, &step.value) != Number::ok)
        return quoted(value) + " is not a value";
    // Uses the kind as changed above: `expect C3=2` is refused as a bit, while `expect C3.count=2`
    // passes.
    const bool is_bit = step.kind == Step::Kind::set_input || step.kind == Step::Kind::expect_bit ||
                        step.kind == Step::Kind::force;
    if (is_bit && step.value > 1) return "a bit is 0 or 1, not " + model::shown_input(value);
    return std::nullopt;
}

// The words a step may start with, each reading the words after it; a step
// without one sets an input.
struct StepWord {
    std::string_view word;
    StepOrWhy (*read)(const Words& operands, Step step);
};

// `what` is the message when no word is left. `step` is a copy, so a kind changed by
// read_assignment reaches the caller only in the returned step.
StepOrWhy read_one_assignment(const Words& operands, Step step, const char* what) {
    if (operands.empty()) return std::string(what);
    if (operands.size() > 1) return std::string("more than one step on the line");
    if (const std::optional<std::string> why = read_assignment(operands[0], step)) return *why;
    return step;
}

StepOrWhy read_expectation(const Words& operands, Step step) {
    step.kind = Step::Kind::expect_bit;
    return read_one_assignment(operands, step, "expect what?");
}

// `force OP=0|1` forces a bit of Y, M, S, T or C; `release OP` ends it.
StepOrWhy read_force(const Words& operands, Step step) {
    step.kind = Step::Kind::force;
    return read_one_assignment(operands, step, "force what?");
}

// Has no value to read, so it checks its one operand itself rather than through
// read_one_assignment.
StepOrWhy read_release(const Words& operands, Step step) {
    step.kind = Step::Kind::release;
    if (operands.empty()) return std::string("release what?");
    if (operands.size() > 1) return std::string("more than one step on the line");
    if (operands[0].find('=') != std::string_view::npos)
        return "release takes an operand, not " + quoted(operands[0]);
    const std::optional<Operand> operand = operand_named(operands[0]);
    if (!operand) return quoted(operands[0]) + " is not an operand";
    if (operand->letter == Letter::X)
        return "inputs (X) are set, not forced: " + operand_name(*operand);
    step.operand = *operand;
    return step;
}

constexpr StepWord kStepWords[] = {
    {"expect", read_expectation},
    {"force", read_force},
    {"release", read_release},
};

// `line` must hold at least one word, as words[0] is read unchecked; parse_script skips blank
// lines first.
StepOrWhy read_step(std::string_view line) {
    const Words words = split_words(line);
    Step step{};
    switch (read_number(words[0], kLongestRunMs, &step.time_ms)) {
        case Number::ok:
            break;
        case Number::not_digits:
            return quoted(words[0]) + " is not a time in milliseconds";
        case Number::too_large:
            return "time " + quoted(words[0]) + " is beyond the longest run, " +
                   std::to_string(kLongestRunMs) + " ms (about 24.8 days)";
    }
    const Words rest(words.begin() + 1, words.end());
    if (rest.empty()) return std::string("no step after the time");
    // Catches `X0 = 1`, `X0 =1` and `X0= 1`, which would otherwise be reported as more than one
    // step. A final `X0=` passes here and fails later for its empty value.
    for (std::size_t k = 0; k < rest.size(); ++k) {
        if (rest[k].starts_with('=') || (rest[k].ends_with('=') && k + 1 < rest.size()))
            return std::string("no blanks around '='");
    }
    for (const StepWord& known : kStepWords) {
        if (same_word(rest[0], known.word))
            return known.read(Words(rest.begin() + 1, rest.end()), step);
    }
    // A first word that is neither a step's word nor an operand's assignment.
    if (rest[0].find('=') == std::string_view::npos && !operand_named(rest[0]))
        return "unknown word " + quoted(rest[0]);
    // A bare operand such as `X0` gets this far and is then refused for having no '='.
    step.kind = Step::Kind::set_input;
    return read_one_assignment(rest, step, "no step after the time");
}

}  // namespace

std::variant<std::vector<Step>, ScriptError> parse_script(std::istream& text) {
    std::vector<std::string> held;
    for (std::string line; std::getline(text, line);) held.push_back(std::move(line));
    // Taken only after every line is read: growth of `held` may move its strings, which would
    // leave earlier views dangling.
    const std::vector<std::string_view> lines(held.begin(), held.end());
    return parse_script(lines);
}

std::variant<std::vector<Step>, ScriptError> parse_script(std::span<const std::string_view> lines) {
    std::vector<Step> steps;
    for (int number = 1; number <= static_cast<int>(lines.size()); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string_view line = lines[number - 1].substr(0, lines[number - 1].find('#'));
        if (split_words(line).empty()) continue;
        StepOrWhy step = read_step(line);
        if (auto* why = std::get_if<std::string>(&step)) return ScriptError{number, *why};
        Step& read = std::get<Step>(step);
        // Comparing with the last step is enough, since those before it are already in order.
        // Equal times are allowed and keep their order in the script.
        if (!steps.empty() && read.time_ms < steps.back().time_ms)
            return ScriptError{number, "time " + std::to_string(read.time_ms) + " comes before " +
                                           std::to_string(steps.back().time_ms)};
        read.line = number;
        steps.push_back(read);
    }
    return steps;
}

// Counts and times are indexed by the operand's own number, so the letter must fit the kind, as
// read_assignment ensures.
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

// With scans of 10 ms, an input at 25 is applied before the scan at 30, while an expectation at 25
// is held against the state left by the scan at 20.
std::vector<Failure> run_script(const Program& program, const std::vector<Step>& steps,
                                State& state, std::int64_t end_ms,
                                const std::function<void(const State&)>& after_scan,
                                Energized* energized) {
    std::vector<Failure> failures;
    std::size_t input = 0, expectation = 0;
    // Time moves on only as run_scan counts its scan, so the loop needs a scan time above 0 to
    // end.
    while (state.time_ms() <= end_ms) {
        // Steps at 12 and 18 are both applied before the scan at 20, in script order, so the later
        // one wins on the same bit.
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
    // With end_ms 100 and scans of 10 ms, the last scan leaves the time at 110: an expectation at
    // 105 has been judged, one at 110 ends up here.
    for (; expectation < steps.size(); ++expectation) {
        if (steps[expectation].is_expectation()) failures.push_back({steps[expectation], 0, false});
    }
    return failures;
}

// For an empty script the end is 0, which still lets the scan at time 0 run.
std::int64_t last_time(const std::vector<Step>& steps) {
    return steps.empty() ? 0 : steps.back().time_ms;
}

}  // namespace sim
