// ladder-cli find FILE NAME: the row and column of the first cell named NAME.
#include <cstdio>
#include <optional>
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
    const model::RowList program = load_program(operands[0]);
    if (!program) return kExitFailure;
    const std::optional<il::CellPlace> place = il::find_element(program.get(), name.c_str());
    if (!place) return kExitNegative;
    std::printf("%d %d\n", place->row, place->column);
    return kExitDone;
}

}  // namespace

const Command kFindCommand = {"find", "FILE NAME", 2,
                              "print the row and column of the first cell named NAME", run_find};

}  // namespace cli
