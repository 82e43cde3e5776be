// A program running in the editor: compiled once when run mode starts, its
// state, the energized cells of the last scan, running or paused.
#pragma once

#include <functional>
#include <optional>
#include <string>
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
    // Runs the scans of a script from the start of the run up to end_ms;
    // after_scan sees the state after every scan.
    std::vector<sim::Failure> follow(const std::vector<sim::Step>& steps, std::int64_t end_ms,
                                     const std::function<void(const sim::State&)>& after_scan = {});
    // A click on a cell: an X contact turns its input over; a contact or coil
    // of a Y, M, S, T or C operand steps its force, off -> forced on -> forced
    // off -> released; nothing for any other cell.
    void click_on(const model::Cell& cell);
    // Energized in the last scan; false for rows outside the program.
    bool energized(int row, int column) const;
    // The forced value of a contact's or coil's operand, nothing when not forced.
    std::optional<bool> force_of(const model::Cell& cell) const;
    // A timer coil's time ("1.2s") or a counter coil's count ("2/3") at the
    // end of the row; empty for any other row.
    std::string output_value(int row) const;

    const sim::State& state() const { return state_; }
    sim::State& state() { return state_; }
    bool paused = false;

  private:
    explicit RunSession(sim::Program program, int scan_ms);

    sim::Program program_;
    sim::State state_;
    sim::Energized energized_;
};

}  // namespace shell
