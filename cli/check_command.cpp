// ladder-cli check FILE: the program checker over every row, then where the
// instruction list reads a network otherwise than the picture shows it.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "il/checker.h"
#include "sim/list_picture_agreement.h"

namespace cli {

namespace {

// One line for each network whose list and picture differ; how many.
int print_list_picture_warnings(const model::Row* head) {
    const std::vector<sim::ListPictureWarning> warnings = sim::list_picture_warnings(head);
    for (const sim::ListPictureWarning& warning : warnings) std::puts(warning.line.c_str());
    return static_cast<int>(warnings.size());
}

// The rule's number as the editor's status bar shows it, then where and why,
// then the networks whose list and picture differ, one line each.
int run_check(char* const* operands) {
    const model::RowList program = load_program(operands[0]);
    if (!program) return kExitFailure;
    const bool strict = operands[1] != nullptr;
    const il::BrokenRule broken = il::find_broken_rule(program.get());
    int exit_code = kExitDone;
    if (broken.rule == 0) {
        std::puts("RIGHT");
    } else {
        std::printf("ERROR NUM: %d\n", broken.rule);
        std::printf("%s\n", il::where_and_why(broken).c_str());
        exit_code = kExitNegative;
    }
    if (print_list_picture_warnings(program.get()) > 0 && strict) exit_code = kExitNegative;
    return exit_code;
}

}  // namespace

const Command kCheckCommand = {
    .name = "check",
    .operands = "FILE [--strict]",
    .operand_count = 1,
    .summary = "check the layout rules, then the instruction list against the picture",
    .run = run_check,
    .details =
        "After RIGHT, one line for each network whose instruction list a controller\n"
        "reads otherwise than the picture shows it (the simulator's power flow):\n"
        "  row R: the instruction list reads this network as Y0 = ..., the picture as\n"
        "  Y0 = ...; what to change\n"
        "These lines leave the exit status as it is; with --strict they make it 1.\n",
};

}  // namespace cli
