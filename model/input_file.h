// The one way every text input is read (scripts, text forms): "-" is
// standard input, anything else must be an ordinary file, opened without
// ever waiting; a line longer than the bound or a file larger than its bound
// is refused with the bound named, and a read error is an error, never the
// end of the input. Program files, which are records and not lines, are
// opened the same way (open_regular_file) and read in blocks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace model {

struct InputLimits {
    std::size_t longest_line = 4096;         // bytes, without the line end
    std::size_t largest_file = 32ull << 20;  // bytes
};

struct InputResult {
    std::string file;     // the name as given
    std::string content;  // the whole input, when read
    std::string reason;   // why not; empty once read
    int line = 0;         // the line refused, from 1; 0 for the whole file

    bool ok() const { return reason.empty(); }
    // "FILE: reason" or "FILE:LINE: reason", the name escaped.
    std::string message() const;
    // The content's lines without their ends ("\n" or "\r\n", a last line's
    // "\r" too); the end of the last line is no further, empty line.
    std::vector<std::string_view> lines() const;
};

InputResult read_input_file(const std::string& path, const InputLimits& limits = {});

// "FILE:LINE: reason", the name escaped: how every message about a line of
// an input begins.
std::string line_message(const std::string& file, int line, const std::string& reason);

}  // namespace model
