// ladder-cli find FILE NAME: the row and column of the first cell named NAME.
#include <cstdio>

#include "cli/commands.h"
#include "il/DEBUG.h"

namespace {

int run_find(char* const* operands) {
    PRO_STATUES state{};
    state.head = load_program(operands[0]);
    if (!state.head) return kExitFailure;
    if (!FindElmt(&state, operands[1])) return kExitNegative;
    std::printf("%d %d\n", state.tabley, state.cur_x);
    return kExitDone;
}

}  // namespace

const Command kFindCommand = {"find", "FILE NAME", 2,
                              "print the row and column of the first cell named NAME", run_find};
