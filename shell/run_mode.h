// Run mode: the program runs in the editor, scan by scan in real time.
// F5 or 视图 → 运行 enters it, F5 or 视图 → 停止 leaves it; F6 pauses and,
// paused, runs one scan a press; F7 runs on. A click on an X contact turns
// its input over, on a contact or coil of any other operand steps its force;
// the toolbar's paging and scrolling and the paging keys move the view;
// every editing action is refused, in a note that stays two seconds.
#pragma once

#include "shell/editor_state.h"
#include "shell/run_session.h"
#include "sim/state.h"

namespace shell {

// Checks and compiles the program, then runs it until F5; a program that
// cannot run is refused in a message box and the editor stays as it was.
void run_mode(model::Grid grid, EditorState* editor_state);
// The run in progress, null in edit mode: what tests compare with the simulator.
const RunSession* running_session();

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
