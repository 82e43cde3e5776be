// ladder-cli dump FILE: every row as a line, its number and its ten cells as
// id:name:parameter, in the text form that build reads back.
#include <cstdio>

#include "cli/commands.h"
#include "model/program_text.h"

namespace cli {

namespace {

int run_dump(char* const* operands) {
    const model::RowList head = load_program(operands[0]);
    if (!head) return kExitFailure;
    for (const model::Row* row = head.get(); row != nullptr; row = row->next) {
        std::puts(model::row_text(*row).c_str());
    }
    return kExitDone;
}

}  // namespace

const char kTextFormDetails[] =
    "A line is a row: its number, then its ten cells id:name:canshu, separated by\n"
    "single blanks. id is the stored 16-bit number (-32768 to 65535 when read);\n"
    "name and canshu hold at most 9 bytes each. In the texts a backslash is \\\\ and\n"
    "every byte outside printable ASCII, the blank and the colon are \\xHH, so\n"
    "\"X1 A B\" stores canshu A\\x20B. Text left in an emptied cell (id 0) is kept.\n";

const Command kDumpCommand = {
    .name = "dump",
    .operands = "FILE",
    .operand_count = 1,
    .summary = "print every row's cells as id:name:canshu",
    .run = run_dump,
    .details = kTextFormDetails,
};

}  // namespace cli
