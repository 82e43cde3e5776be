// A program running in the editor: compiled once when run mode starts, its
// state, the energized cells of the last scan, running or paused.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "model/program.h"
#include "sim/program.h"
#include "sim/scan.h"
#include "sim/script.h"
#include "sim/state.h"

namespace shell {

class RunSession {
  public:
    // The program checked and compiled, or why it cannot run.
    static std::variant<RunSession, sim::Refusal> start(const model::Row* head,
                                                        int scan_ms = sim::kDefaultScanMs);

    void scan();
    // Runs the scans of a script from the start of the run up to end_ms.
    std::vector<sim::Failure> follow(const std::vector<sim::Step>& steps, std::int64_t end_ms);
    // An X contact's input turned over; nothing for any other cell.
    void toggle_input_of(const model::Cell& cell);
    // Energized in the last scan; false for rows outside the program.
    bool energized(int row, int column) const;

    const sim::State& state() const { return state_; }
    sim::State& state() { return state_; }
    bool paused = false;

  private:
    explicit RunSession(sim::Program program, int scan_ms);

    sim::Program program_;
    sim::State state_;
    sim::Energized energized_;
};

// The input an X contact reads (its number), or nothing for any other cell.
std::optional<int> input_of(const model::Cell& cell);

}  // namespace shell
