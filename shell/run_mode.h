// Run mode: the program runs in the editor, scan by scan in real time.
// F5 enters it and leaves it; F6 pauses and, paused, runs one scan a press;
// F7 runs on. A click on an X contact turns its input over; the toolbar's
// paging and scrolling move the view; every editing action is refused.
#pragma once

#include "model/program.h"
#include "sim/state.h"

namespace shell {

// Special keys: 0, then these scan codes.
constexpr int kKeyF5 = 63;
constexpr int kKeyF6 = 64;
constexpr int kKeyF7 = 65;

// Checks and compiles the program, then runs it until F5; a program that
// cannot run is refused in a message box and the editor stays as it was.
void run_mode(model::Grid grid, model::EditorState* editor_state);

// Something beside the screen that follows the run (the Modbus server of
// `ladder --serve`): handed the run's state on every pass of run mode's loop,
// running or paused, at least every kFollowEveryMs; what it writes into the
// state the next scan reads.
class RunFollower {
  public:
    virtual ~RunFollower() = default;
    virtual void follow(sim::State& state) = 0;
};
constexpr int kFollowEveryMs = 10;
// The follower of every run from now on; null for none.
void set_run_follower(RunFollower* follower);

}  // namespace shell
