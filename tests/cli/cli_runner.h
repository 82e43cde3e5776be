// Runs the built ladder-cli as a user runs it, in a folder of program files
// that the test makes and removes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/program.h"
#include "tests/support/command_line.h"
#include "tests/support/temp_folder.h"

using CliOutcome = command_line::Outcome;

// A wrong call: nothing on stdout, status 2, and one line on stderr saying
// what was wrong, with the hint.
inline void expect_wrong_call(const CliOutcome& r) {
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("ladder-cli: ", 0), 0u) << r.err;
    const std::string hint = "; try 'ladder-cli --help'\n";
    EXPECT_TRUE(r.err.ends_with(hint)) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// The line ladder-cli prints about a file it cannot use.
inline std::string file_line(const std::string& file, const std::string& reason) {
    return "ladder-cli: " + file + ": " + reason + "\n";
}

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directory(dir / "out"); }

    // Runs ladder-cli with `args`: its standard output goes to the file
    // `stdout_to` when one is given (and then reads back as ""), its standard
    // input comes from `stdin_from`, and it runs in `folder`, when given.
    CliOutcome run(const std::vector<std::string>& args, const std::string& stdout_to = "",
                   const std::string& stdin_from = "", const std::string& folder = "") {
        std::string command = folder.empty() ? "" : "cd " + command_line::quoted(folder) + " && ";
        command += wrapper + command_line::quoted(LADDER_CLI);
        for (const std::string& arg : args) command += " " + command_line::quoted(arg);
        return command_line::run(command, dir / "out", stdout_to, stdin_from);
    }

    // Saves `program` with the model's own writer; returns the file's path.
    std::string save(const std::string& name, const model::RowList& program) {
        const std::filesystem::path path = dir / name;
        EXPECT_EQ(model::save_program_file(program.get(), path.c_str()), 1);
        return path;
    }

    std::string write_bytes(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string read_file(const std::filesystem::path& path) {
        return command_line::read_file(path);
    }

    test_support::TempFolder folder;
    std::filesystem::path dir = folder.path();
    std::string wrapper;  // a command put before ladder-cli, e.g. "timeout 10 "
};
