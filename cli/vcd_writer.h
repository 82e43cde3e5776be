// A run of the simulator as a Value Change Dump, the text format waveform
// viewers open: one signal for each bit the program uses, one value for each
// timer's time and counter's count it uses, time in milliseconds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/program.h"
#include "sim/state.h"

namespace cli {

class VcdWriter {
  public:
    // Writes the header to `out`, which stays the caller's.
    VcdWriter(std::FILE* out, const sim::Program& program);
    // After each scan: the changes since the last scan, at its start time.
    void scan(const sim::State& state);
    // The run's last moment, so that a viewer shows the whole run.
    void finish(std::int64_t end_ms);

  private:
    struct Signal {
        std::string code;  // the identifier code of the dump
        int width;         // 1 for a bit
        std::int64_t (*value)(const sim::State&, int);
        int index;
        std::int64_t last;
    };
    std::FILE* out_;
    std::vector<Signal> signals_;
    std::int64_t written_ms_ = -1;
};

}  // namespace cli
