// ladder-cli dump FILE: every row's cells as id:name:canshu.
#include <cstdio>

#include "cli/commands.h"

void print_cell(const WORKET& cell) {
    // A text field holds at most 9 characters.
    std::printf("%d:%.9s:%.9s", cell.id, cell.name, cell.canshu);
}

namespace {

int run_dump(char* const* operands) {
    const RowList head = load_program(operands[0]);
    if (!head) return kExitFailure;
    for (const mlink* row = head.get(); row != nullptr; row = row->next) {
        std::printf("%d", row->y);
        for (const WORKET& cell : row->element) {
            std::putchar(' ');
            print_cell(cell);
        }
        std::putchar('\n');
    }
    return kExitDone;
}

}  // namespace

const Command kDumpCommand = {"dump", "FILE", 1, "print every row's cells as id:name:canshu",
                              run_dump};
