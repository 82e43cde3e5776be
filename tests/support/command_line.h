// Running programs through the shell from tests: quoting, running, reading back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace command_line {

// What a program run from a test gave back.
struct Outcome {
    int exit_code;
    std::string out, err;
};

// `text` as one shell word, whatever it holds.
inline std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The whole file, as bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the shell line `command` with `stdin_from` (or nothing) on its standard input; what it
// writes is kept in `scratch`/stdout and `scratch`/stderr and read back. Its
// standard output goes to the file `stdout_to` instead when one is given (and
// then reads back as "").
inline Outcome run(const std::string& command, const std::filesystem::path& scratch,
                   const std::string& stdout_to = "", const std::string& stdin_from = "") {
    const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
    const std::string line = command + " >" + quoted(stdout_to.empty() ? out.string() : stdout_to) +
                             " 2>" + quoted(err.string()) + " <" +
                             quoted(stdin_from.empty() ? "/dev/null" : stdin_from);
    const int status = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << line;
    return {WEXITSTATUS(status), stdout_to.empty() ? read_file(out) : "", read_file(err)};
}

}  // namespace command_line
