/*
 * Turns command-line texts and file names into checked values for the simulator. An empty optional
 * means refusal throughout: read_count() is silent and leaves the wording to its caller, while the
 * other functions print the reason themselves, so their callers need only return a failure status.
 */
#include "cli/sim_files.h"

#include <cstdio>
#include <string>
#include <variant>

#include "cli/commands.h"
#include "model/input_file.h"

namespace cli {

namespace {

// A script of a million lines is far beyond what anyone writes by hand.
constexpr model::InputLimits kScriptLimits{.longest_line = 4096, .largest_file = 16u << 20};

}  // namespace

std::optional<std::int64_t> read_count(const char* text, std::int64_t highest) {
    // An empty text would otherwise pass the loop untouched and count as 0.
    if (text == nullptr || *text == '\0') return std::nullopt;
    std::int64_t value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        // Tests before multiplying, so the value cannot overflow first. With highest 60000 and
        // 6000 read so far, a further 0 passes (6000 against 6000), but a 1 is refused (6000
        // against 5999).
        if (*c < '0' || *c > '9' || value > (highest - (*c - '0')) / 10) return std::nullopt;
        value = value * 10 + (*c - '0');
    }
    return value;
}

std::optional<sim::Program> compile_program(const model::Row* head, const char* path) {
    std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head);
    if (const auto* refusal = std::get_if<sim::Refusal>(&compiled)) {
        report_file(path, "cannot run: " + sim::describe(*refusal));
        return std::nullopt;
    }
    // Moved out of the variant, which spares a copy of the compiled program.
    return std::get<sim::Program>(std::move(compiled));
}

std::optional<std::vector<sim::Step>> load_script(const char* path) {
    const model::InputResult input = model::read_input_file(path, kScriptLimits);
    if (!input.ok()) {
        std::fprintf(stderr, "ladder-cli: %s\n", input.message().c_str());
        return std::nullopt;
    }
    std::variant<std::vector<sim::Step>, sim::ScriptError> script =
        sim::parse_script(input.lines());
    if (const auto* error = std::get_if<sim::ScriptError>(&script)) {
        std::fprintf(stderr, "ladder-cli: %s\n",
                     model::line_message(path, error->line, error->why).c_str());
        return std::nullopt;
    }
    return std::get<std::vector<sim::Step>>(std::move(script));
}

std::optional<int> read_scan_ms(const char* text) {
    const std::optional<std::int64_t> ms = read_count(text, kLongestScanMs);
    // read_count() accepts 0, but scans of 0 ms would never move simulated time forward.
    if (!ms || *ms == 0) {
        std::fprintf(stderr, "ladder-cli: --scan-ms takes 1..%d\n", kLongestScanMs);
        return std::nullopt;
    }
    return static_cast<int>(*ms);
}

}  // namespace cli
