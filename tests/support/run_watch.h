// For random sessions that enter run mode: the scans of the run in progress
// must leave exactly the state the simulator leaves after the same inputs.
//
// The inputs are the watch's own reading of the user's clicks, not run mode's:
// just before a left press is fed, before_press finds the cell under the
// pointer (unless a box waits for its answer: the box takes the press) and
// what the press does there (an X contact's input turned over, a
// Y, M, S, T or C contact's or coil's force stepped: on, off, released), at
// the start of the next scan, as a script step. look() runs the simulator on
// those steps for as many scans as run mode has run and compares every bit,
// force, time, count and edge memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/program.h"
#include "shell/editor_state.h"
#include "sim/program.h"
#include "sim/script.h"
#include "sim/state.h"

namespace scenario {

class RunWatch {
  public:
    // The grid run mode clicks on and the state whose program it runs.
    RunWatch(const model::Grid grid, const shell::EditorState& editor_state)
        : grid_(grid), editor_state_(editor_state) {}

    // Called inside the wait just before a left press is fed.
    void before_press();
    // After an event: "" when run mode agrees with the simulator (or is not
    // running), otherwise what differs.
    std::string look();

    std::uint64_t runs_seen() const { return runs_; }
    std::uint64_t scans_compared() const { return scans_compared_; }
    std::uint64_t clicks_seen() const { return clicks_; }

  private:
    struct Run {
        sim::Program program;
        sim::State state;              // the simulator's, scan by scan
        std::vector<sim::Step> steps;  // the clicks, in order
        std::size_t applied = 0;       // steps acted on so far
    };
    void start_run();
    // The simulator brought to `scans` scans; the steps due before the next
    // scan acted on too, as run mode's clicks act at once.
    void follow(std::int64_t scans);
    void note_click(const model::Cell& cell, std::int64_t time_ms);

    const model::Cell (*grid_)[model::kGridRows];
    const shell::EditorState& editor_state_;
    std::optional<Run> run_;
    const void* session_ = nullptr;  // the run mode session last seen
    std::uint64_t runs_ = 0, scans_compared_ = 0, clicks_ = 0;
};

}  // namespace scenario
