// ladder-cli find FILE NAME: the row and column of the first cell named NAME.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "il/checker.h"
#include "model/text_escape.h"

namespace cli {

namespace {

int run_find(char* const* operands) {
    // NAME as dump prints it: \\ and \xHH stand for their bytes.
    std::string name, why;
    if (!model::unescape_text(operands[1], &name, &why))
        return report_wrong_call("find: NAME: " + why);
    model::EditorState state{};
    state.head = load_program(operands[0]);
    if (!state.head) return kExitFailure;
    if (!il::find_element(&state, name.c_str())) return kExitNegative;
    std::printf("%d %d\n", state.top_row, state.cur_x);
    return kExitDone;
}

}  // namespace

const Command kFindCommand = {"find", "FILE NAME", 2,
                              "print the row and column of the first cell named NAME", run_find};

}  // namespace cli
