// ladder-cli check FILE: the program checker over every row.
#include <cstdio>

#include "cli/commands.h"
#include "il/checker.h"

namespace cli {

namespace {

int run_check(char* const* operands) {
    const model::RowList program = load_program(operands[0]);
    if (!program) return kExitFailure;
    const int error = il::check_program(program.get());
    if (error == 0) {
        std::puts("RIGHT");
        return kExitDone;
    }
    std::printf("ERROR NUM: %d\n", error);
    return kExitNegative;
}

}  // namespace

const Command kCheckCommand = {"check", "FILE", 1, "check every row against the layout rules",
                               run_check};

}  // namespace cli
