// ladder-cli export FILE OUT --to c: the program in another form; C99 for a
// controller's own main loop (cli/export_c.h).
#include <cstring>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/export_c.h"
#include "cli/sim_files.h"
#include "model/text_escape.h"

namespace cli {

namespace {

int run_export(char* const* operands) {
    const char* format = nullptr;
    for (char* const* option = operands + 2; *option != nullptr; option += 2) {
        if (std::strcmp(*option, "--to") == 0) format = option[1];
    }
    if (format == nullptr || std::strcmp(format, "c") != 0)
        return report_wrong_call(std::string("export: --to takes c, not '") +
                                 model::escape_file_name(format != nullptr ? format : "") + "'");
    if (is_standard_stream(operands[1]))
        return report_wrong_call("export --to c: OUT names a file, its header goes beside it");
    const model::RowList head = load_program(operands[0]);
    if (!head) return kExitFailure;
    const std::optional<sim::Program> program = compile_program(head.get(), operands[0]);
    if (!program) return kExitFailure;
    return export_c(*program, operands[0], operands[1]) ? kExitDone : kExitFailure;
}

}  // namespace

const Command kExportCommand = {
    .name = "export",
    .operands = "FILE OUT [--to FORMAT]",
    .operand_count = 2,
    .summary = "write FILE's program in another form: --to c, C99 with a header beside OUT",
    .run = run_export,
};

}  // namespace cli
