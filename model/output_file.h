// The one way every output file is written. The file is made as a
// private temporary in its own folder and renamed over the target only once
// complete, so a failure leaves no partial file and the old file as it was.
// Refused before anything is written: anything but an ordinary file (folder,
// pipe, socket, device), another user's symbolic link in a sticky
// world-writable folder, and the file of any input of the same command.
#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace model {

enum class OutputError {
    none,
    no_name,           // an empty name
    not_regular_file,  // a pipe, socket or device
    unsafe_link,       // another user's link in a sticky world-writable folder
    same_as_input,     // the output is one of the command's inputs
    system_refused,    // the system said no: see system_error
    content_refused,   // the content's writer refused: see content_reason
};

// What became of a write.
struct OutputResult {
    OutputError error = OutputError::none;
    int system_error = 0;        // errno for system_refused
    std::string content_reason;  // for content_refused
    std::string file;            // the name as given
    std::string input;           // for same_as_input: the input it is

    bool ok() const { return error == OutputError::none; }
    // Why not, in a few words: the system's own ("No space left on device")
    // where it refused.
    std::string reason() const;
    // "FILE: reason", the name escaped as a terminal may show it.
    std::string message() const;
};

// Writes the whole content to `fd`; false on failure, with errno set, or with
// *why set to the content's own reason ("more than 32768 rows").
using FdContent = std::function<bool(int fd, std::string* why)>;
// Writes the whole content to `out`; false (or an error on the stream) on
// failure, with errno set.
using StreamContent = std::function<bool(std::FILE* out)>;

// Writes `path`, "-" being standard output. `inputs` are the files the
// command read ("-" is standard input): an output that is one of them, by
// device and inode or by its path through links, is refused unwritten.
OutputResult write_output_file(const std::string& path, const StreamContent& content,
                               std::span<const std::string> inputs = {});
OutputResult write_output_file(const std::string& path, const FdContent& content,
                               std::span<const std::string> inputs = {});
OutputResult write_output_file(const std::string& path, std::string_view bytes,
                               std::span<const std::string> inputs = {});

// As write_output_file, but `path` always names a file ("-" too), and the
// content writes to the temporary's descriptor: the program file's save.
// A link is followed (the link stays, its target is replaced) unless it is
// another user's in a sticky world-writable folder; the new file keeps the
// old one's mode and, where permitted, owner, or gets 0666 less the umask.
OutputResult replace_file(const std::string& path, const FdContent& content,
                          std::span<const std::string> inputs = {});

}  // namespace model
