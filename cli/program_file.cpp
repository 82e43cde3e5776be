// The files a command reads and writes, and the messages about them.
#include <unistd.h>

#include <cstring>

#include "cli/commands.h"
#include "model/text_escape.h"

namespace cli {

// Only the exact operand - matches; a file of that name can still be reached as ./-.
bool is_standard_stream(const char* operand) {
    return std::strcmp(operand, "-") == 0;
}

// Goes to standard error, as standard output may be carrying the result. The file name is escaped
// here, but reason is printed as it comes.
void report_file(const char* file, const std::string& reason) {
    std::fprintf(stderr, "ladder-cli: %s: %s\n", model::escape_file_name(file).c_str(),
                 reason.c_str());
}

// Returns the exit status so that a command can report and return in one statement. The message is
// not escaped here: callers escape operands they quote, as run_icon does.
int report_wrong_call(const std::string& message) {
    std::fprintf(stderr, "ladder-cli: %s; try 'ladder-cli --help'\n", message.c_str());
    return kExitFailure;
}

// The model's reader, without its console line: the message here says it all.
model::RowList load_program(const char* path) {
    // An empty list means failure, already reported, so callers just return kExitFailure.
    model::ReadFailure failure;
    model::RowList head;
    const int fd =
        is_standard_stream(path) ? STDIN_FILENO : model::open_regular_file(path, &failure);
    // If opening failed, head stays empty and failure keeps the reason from opening.
    if (fd >= 0) head = model::read_program(fd, &failure);
    // Skips both standard input and the negative result of a failed open.
    if (fd > STDIN_FILENO) ::close(fd);
    if (!head) report_file(path, describe(failure));
    return head;
}

bool binary_output_allowed(const char* path) {
    if (!is_standard_stream(path) || ::isatty(STDOUT_FILENO) == 0) return true;
    report_file("standard output", "a terminal; a binary file is not written to it");
    return false;
}

// Passes the outcome through, printing only a failure.
bool reported(const model::OutputResult& result) {
    if (!result.ok()) std::fprintf(stderr, "ladder-cli: %s\n", result.message().c_str());
    return result.ok();
}

bool write_binary_output(const char* path, const model::StreamContent& write,
                         std::span<const std::string> inputs) {
    // The terminal check comes first, so on a refusal write never runs and only one message
    // appears.
    return binary_output_allowed(path) && reported(model::write_output_file(path, write, inputs));
}

}  // namespace cli
