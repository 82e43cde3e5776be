// The one reader of text inputs.
#include "model/input_file.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/program.h"
#include "model/text_escape.h"

namespace model {

namespace {

constexpr std::size_t kBlockBytes = 65536;

// Takes the result by value so the file name survives while any partly read content is dropped;
// the non-empty reason is what turns ok() false.
InputResult refused(InputResult result, std::string reason, int line = 0) {
    result.content.clear();
    result.content.shrink_to_fit();
    result.reason = std::move(reason);
    result.line = line;
    return result;
}

std::string too_large(const InputLimits& limits) {
    return "larger than " + std::to_string(limits.largest_file) + " bytes";
}

// The length of `line` without a carriage return before its newline.
std::size_t without_return(std::string_view line) {
    return line.ends_with('\r') ? line.size() - 1 : line.size();
}

// Reads `fd` to its end into result.content, holding each line to the bounds.
InputResult read_all(int fd, InputResult result, const InputLimits& limits) {
    std::string& content = result.content;
    int line = 1;
    std::size_t line_start = 0;  // where the line being read began
    for (;;) {
        const std::size_t held = content.size();
        if (held > limits.largest_file) return refused(std::move(result), too_large(limits));
        // Grows the buffer by a whole block for read to fill, then trims it to what arrived; after
        // a failed read it is back at its old length, so a retry loses and repeats nothing.
        content.resize(held + kBlockBytes);
        const ssize_t n = ::read(fd, content.data() + held, kBlockBytes);
        content.resize(held + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {  // standard input left non-blocking by the caller
            // Waits without a time limit until input arrives, so the loop does not spin on a
            // descriptor that has nothing yet.
            pollfd ready{fd, POLLIN, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        if (n < 0) return refused(std::move(result), std::strerror(errno));
        const bool end = n == 0;
        // Only the new bytes are searched for newlines, but line_start may lie in an earlier
        // block, so a line split across reads is still measured whole.
        for (std::size_t at = held;; ++at) {
            at = content.find('\n', at);
            const std::size_t stop = at == std::string::npos ? content.size() : at;
            const std::string_view piece(content.data() + line_start, stop - line_start);
            // An unfinished line may still get its "\r\n".
            const std::size_t length = at != std::string::npos || end ? without_return(piece)
                                       : piece.size() > 0             ? piece.size() - 1
                                                                      : 0;
            // With a bound of 4096, an unfinished piece of 4097 bytes counts as 4096 and passes,
            // as its last byte may be a carriage return; at 4098 it is refused without waiting for
            // the newline.
            if (length > limits.longest_line)
                return refused(std::move(result),
                               "longer than " + std::to_string(limits.longest_line) + " bytes",
                               line);
            if (at == std::string::npos) break;
            line_start = at + 1;
            ++line;
        }
        // Tested after the lines, so an overlong line in the same block is reported with its
        // number first.
        if (content.size() > limits.largest_file)
            return refused(std::move(result), too_large(limits));
        // The read that returns 0 has also gone through the line loop, which measures a last line
        // lacking a newline in its final form.
        if (end) return result;
    }
}

}  // namespace

std::string line_message(const std::string& file, int line, const std::string& reason) {
    return escape_file_name(file) + ":" + std::to_string(line) + ": " + reason;
}

std::string InputResult::message() const {
    if (line > 0) return line_message(file, line, reason);
    return escape_file_name(file) + ": " + reason;
}

// The views point into content, so they hold only while this result lives and its content is
// unchanged. "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> InputResult::lines() const {
    std::vector<std::string_view> lines;
    std::string_view rest = content;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        lines.push_back(line.substr(0, without_return(line)));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

InputResult read_input_file(const std::string& path, const InputLimits& limits) {
    InputResult result;
    result.file = path;
    if (path == "-") return read_all(STDIN_FILENO, std::move(result), limits);
    ReadFailure failure;
    const int fd = open_regular_file(path.c_str(), &failure);
    if (fd < 0) return refused(std::move(result), describe(failure));
    struct stat info {};
    // Spares reading a file already known to be too large; read_all still counts the bytes, since
    // the file may grow or fstat fail.
    if (::fstat(fd, &info) == 0 &&
        static_cast<unsigned long long>(info.st_size) > limits.largest_file) {
        ::close(fd);
        return refused(std::move(result), too_large(limits));
    }
    result = read_all(fd, std::move(result), limits);
    ::close(fd);
    return result;
}

}  // namespace model
