// What the simulator's commands read: the program compiled for the
// simulator and the input script, each refusal told on stderr.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/program.h"
#include "sim/program.h"
#include "sim/script.h"

namespace cli {

constexpr int kLongestScanMs = 60000;

// A whole number of 0..highest written in decimal digits alone; nothing
// for any other text.
std::optional<std::int64_t> read_count(const char* text, std::int64_t highest);
// What --until and --at take, as their refusal says it.
inline constexpr char kRunTimeRange[] =
    "a time in milliseconds from 0 to 2147483647 (about 24.8 days)";

// The program of `path` compiled; nothing, with one line on stderr, when the
// simulator refuses it.
std::optional<sim::Program> compile_program(const model::Row* head, const char* path);
// The steps of the script file; nothing, with one line on stderr naming the
// bad line, when it cannot be read or a line is wrong.
std::optional<std::vector<sim::Step>> load_script(const char* path);
// The value of --scan-ms, 1..60000; nothing, with one line on stderr, else.
std::optional<int> read_scan_ms(const char* text);

}  // namespace cli
