// ladder-cli build TEXT OUT.lad: the program file that dump printed as TEXT.
// Every line is read before anything is written: a bad line is refused with
// its number and reason, and OUT is left as it was.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "model/program_text.h"

namespace cli {

namespace {

// Feeds the lines read from `fd` to `reader` until the first refused one;
// false with the reason when the descriptor cannot be read.
bool read_lines(int fd, model::ProgramTextReader& reader, std::string* failure) {
    std::string pending;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) continue;
            *failure = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        pending.append(block, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            if (!reader.add_line(std::string_view(pending).substr(start, end - start))) return true;
        }
        pending.erase(0, start);
        // A line that long is refused now, not held whole.
        if (pending.size() > model::ProgramTextReader::kLongestLine) {
            reader.add_line(pending);
            return true;
        }
    }
    if (!pending.empty()) reader.add_line(pending);  // a last line without its newline
    return true;
}

int run_build(char* const* operands) {
    const char* text = operands[0];
    const char* out = operands[1];
    if (!binary_output_allowed(out)) return kExitFailure;
    int fd = STDIN_FILENO;
    if (!is_standard_stream(text)) {
        model::ReadFailure failure;
        fd = model::open_regular_file(text, &failure);
        if (fd < 0) {
            report_file(text, describe(failure));
            return kExitFailure;
        }
    }
    model::ProgramTextReader reader;
    std::string failure;
    const bool read = read_lines(fd, reader, &failure);
    if (fd != STDIN_FILENO) ::close(fd);
    if (!read) {
        report_file(text, failure);
        return kExitFailure;
    }
    const model::RowList program = reader.finish();
    if (!program) {
        report_file(text, "line " + std::to_string(reader.error_line()) + ": " + reader.error());
        return kExitFailure;
    }

    model::SaveFailure saved;
    const bool written = is_standard_stream(out)
                             ? model::write_program(STDOUT_FILENO, program.get(), &saved)
                             : model::save_program_file(program.get(), out, &saved) == 1;
    if (!written) {
        report_file(out, describe(saved));
        return kExitFailure;
    }
    return kExitDone;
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
