// Running programs through the shell from tests: quoting and reading back.
#pragma once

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

}  // namespace command_line
