// ladder-cli check FILE: the program checker over every row.
#include <cstdio>

#include "cli/commands.h"
#include "il/checker.h"

namespace cli {

namespace {

// A failed check: the rule's number as the editor's status bar shows it,
// then where and why, one line each.
int run_check(char* const* operands) {
    const model::RowList head = load_program(operands[0]);
    if (!head) return kExitFailure;
    const il::BrokenRule broken = il::find_broken_rule(head.get());
    if (broken.rule == 0) {
        std::puts("RIGHT");
        return kExitDone;
    }
    std::printf("ERROR NUM: %d\n", broken.rule);
    std::printf("%s\n", il::where_and_why(broken).c_str());
    return kExitNegative;
}

}  // namespace

const Command kCheckCommand = {"check", "FILE", 1, "check every row against the layout rules",
                               run_check};

}  // namespace cli
