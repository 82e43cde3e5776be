// ladder-cli build TEXT OUT.lad: the program file that dump printed as TEXT.
// Every line is read before anything is written: a bad line is refused with
// its number and reason, and OUT is left as it was.
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "model/input_file.h"
#include "model/program_text.h"

namespace cli {

namespace {

// A program's text form: 32768 lines of the longest form a row can take
// (every text byte escaped) fit with room to spare.
constexpr model::InputLimits kTextLimits{.longest_line = model::ProgramTextReader::kLongestLine,
                                         .largest_file = 32u << 20};

int run_build(char* const* operands) {
    const char* text = operands[0];
    const char* out = operands[1];
    if (!binary_output_allowed(out)) return kExitFailure;
    const model::InputResult input = model::read_input_file(text, kTextLimits);
    if (!input.ok()) {
        // A line refused for its length is told as the text form's own refusals are.
        report_file(text, input.line > 0
                              ? "line " + std::to_string(input.line) + ": " + input.reason
                              : input.reason);
        return kExitFailure;
    }
    std::vector<std::string_view> lines = input.lines();
    // Editors end a file with an empty line as often as without.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    model::ProgramTextReader reader;
    for (const std::string_view line : lines) {
        if (!reader.add_line(line)) break;
    }
    const model::RowList program = reader.finish();
    if (!program) {
        report_file(text, "line " + std::to_string(reader.error_line()) + ": " + reader.error());
        return kExitFailure;
    }
    const std::vector<std::string> inputs = {text};
    const auto records = [&](int fd, std::string* why) {
        return model::write_program_content(program.get(), fd, why);
    };
    return reported(model::write_output_file(out, records, inputs)) ? kExitDone : kExitFailure;
}

}  // namespace

const Command kBuildCommand = {
    .name = "build",
    .operands = "TEXT OUT.lad",
    .operand_count = 2,
    .summary = "write the program file whose rows dump printed as TEXT",
    .run = run_build,
    .details = kTextFormDetails,
};

}  // namespace cli
