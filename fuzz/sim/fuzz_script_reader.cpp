// Fuzzer of the script reader: any bytes as a script's text, read by the
// reader and by a second, plain reading of the grammar below; both must take
// the same scripts with the same steps and refuse the others at the same
// line, and a refusal's reason must be printable and short, whatever bytes
// the script held.
//
//   line       := blank* [ step blank* ] [ '#' any* ]
//   step       := time blank+ ( set | expect blank+ check | force blank+ forced
//                 | release blank+ operand )
//   set        := operand '=' bit               (an input, X)
//   forced     := operand '=' bit               (Y, M, S, T or C; release too)
//   check      := operand [ '.count' | '.ms' ] '=' value
//   time       := digit+                        (at most 2147483647)
//   blank      := ' ' | '\t' | '\r'
// Words and operand letters in any case; times never go back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/input_file.h"
#include "sim/operand.h"
#include "sim/script.h"

namespace {

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string text) {
    for (char& c : text) c = upper(c);
    return text;
}

// Digits only, at most `highest`.
std::optional<std::int64_t> number(const std::string& text, std::int64_t highest) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value > highest / 10) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > highest) return std::nullopt;
    }
    return value;
}

enum class Plain { empty, step, wrong };

// One line by the grammar: nothing, a step, or wrong.
Plain read_line(std::string line, sim::Step& step) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string> words;
    std::string word;
    for (const char c : line + ' ') {
        if (!blank(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (words.empty()) return Plain::empty;
    const std::string step_word = words.size() == 3 ? upper(words[1]) : "";
    const bool expect = step_word == "EXPECT", force = step_word == "FORCE",
               release = step_word == "RELEASE";
    if (words.size() != (expect || force || release ? 3u : 2u)) return Plain::wrong;
    const std::optional<std::int64_t> time = number(words[0], sim::kLongestRunMs);
    if (!time) return Plain::wrong;
    std::string assignment = words.back();
    if (release) {
        const std::string name = upper(assignment);
        if (name.empty() || std::string("YMSTC").find(name[0]) == std::string::npos ||
            name.find_first_not_of("0123456789", 1) != std::string::npos)
            return Plain::wrong;
        const std::optional<sim::Operand> operand = sim::parse_operand(name.c_str());
        if (!operand) return Plain::wrong;
        step = {0, *time, sim::Step::Kind::release, *operand, 0};
        return Plain::step;
    }
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) return Plain::wrong;
    std::string name = upper(assignment.substr(0, equals));
    const std::string value_text = assignment.substr(equals + 1);
    sim::Step::Kind kind = expect  ? sim::Step::Kind::expect_bit
                           : force ? sim::Step::Kind::force
                                   : sim::Step::Kind::set_input;
    if (expect && name.size() >= 6 && name.substr(name.size() - 6) == ".COUNT") {
        kind = sim::Step::Kind::expect_count;
        name.resize(name.size() - 6);
    } else if (expect && name.size() >= 3 && name.substr(name.size() - 3) == ".MS") {
        kind = sim::Step::Kind::expect_ms;
        name.resize(name.size() - 3);
    }
    // A letter and digits; the operand rules give the ranges.
    if (name.empty() || std::string("XYMSTC").find(name[0]) == std::string::npos ||
        name.find_first_not_of("0123456789", 1) != std::string::npos)
        return Plain::wrong;
    const std::optional<sim::Operand> operand = sim::parse_operand(name.c_str());
    if (!operand) return Plain::wrong;
    const sim::Letter needed = kind == sim::Step::Kind::set_input      ? sim::Letter::X
                               : kind == sim::Step::Kind::expect_count ? sim::Letter::C
                               : kind == sim::Step::Kind::expect_ms    ? sim::Letter::T
                                                                       : operand->letter;
    if (operand->letter != needed) return Plain::wrong;
    if (kind == sim::Step::Kind::force && operand->letter == sim::Letter::X) return Plain::wrong;
    const bool bit = kind == sim::Step::Kind::set_input || kind == sim::Step::Kind::expect_bit ||
                     kind == sim::Step::Kind::force;
    const std::optional<std::int64_t> value = number(value_text, bit ? 1 : sim::kLargestValue);
    if (!value) return Plain::wrong;
    step = {0, *time, kind, *operand, *value};
    return Plain::step;
}

bool same(const sim::Step& a, const sim::Step& b) {
    return a.line == b.line && a.time_ms == b.time_ms && a.kind == b.kind &&
           a.operand == b.operand && a.value == b.value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::InputResult input;
    input.content.assign(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = input.lines();

    std::vector<sim::Step> steps;
    int wrong_line = 0;
    for (std::size_t k = 0; k < lines.size() && wrong_line == 0; ++k) {
        sim::Step step{};
        const Plain plain = read_line(std::string(lines[k]), step);
        if (plain == Plain::empty) continue;
        if (plain == Plain::wrong || (!steps.empty() && step.time_ms < steps.back().time_ms)) {
            wrong_line = static_cast<int>(k) + 1;
            break;
        }
        step.line = static_cast<int>(k) + 1;
        steps.push_back(step);
    }

    const auto read = sim::parse_script(lines);
    if (const auto* error = std::get_if<sim::ScriptError>(&read)) {
        check(wrong_line != 0, "the reader refused a script the grammar takes");
        check(error->line == wrong_line, "the reader refused another line");
        check(error->why.size() < 200, "a reason longer than 200 bytes");
        for (const char c : error->why)
            check(c >= 0x20 && c < 0x7F, "a reason with a byte a terminal acts on");
        return 0;
    }
    check(wrong_line == 0, "the reader took a script the grammar refuses");
    const auto& taken = std::get<std::vector<sim::Step>>(read);
    check(taken.size() == steps.size(), "a different number of steps");
    for (std::size_t k = 0; k < steps.size(); ++k) check(same(taken[k], steps[k]), "another step");
    return 0;
}
