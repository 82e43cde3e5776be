// ladder-cli diff OLD NEW: the cells that differ between two programs, row
// by row, each cell as dump prints it.
#include <cstdio>
#include <cstring>

#include "cli/commands.h"
#include "model/program_text.h"

namespace cli {

namespace {

// What a program holds in a cell: the id and the two texts, leftover text
// of an emptied cell included (the search still finds it). spare_text is never
// filled by the editor, and bytes after a text's end mean nothing.
bool same_cell(const model::Cell& a, const model::Cell& b) {
    return a.id == b.id && std::strncmp(a.name, b.name, sizeof a.name) == 0 &&
           std::strncmp(a.parameter, b.parameter, sizeof a.parameter) == 0;
}

// A row that one program lacks is compared as ten blank cells.
constexpr model::Cell kBlankCell{};

// Prints the differences of one row position, either row possibly missing.
// Returns true when the row differs.
bool print_row_difference(const model::Row* old_row, const model::Row* new_row) {
    const char* status = old_row == nullptr ? " added" : new_row == nullptr ? " removed" : "";
    bool reported = false;
    auto report_row = [&] {
        if (!reported) std::printf("row %d%s\n", (old_row ? old_row : new_row)->row_number, status);
        reported = true;
    };
    if (old_row == nullptr || new_row == nullptr) report_row();
    for (int column = 0; column < model::kGridColumns; ++column) {
        const model::Cell& before = old_row ? old_row->cells[column] : kBlankCell;
        const model::Cell& after = new_row ? new_row->cells[column] : kBlankCell;
        if (same_cell(before, after)) continue;
        report_row();
        std::printf("  %d: ", column);
        if (old_row) std::fputs(model::cell_text(before).c_str(), stdout);
        if (old_row && new_row) std::fputs(" -> ", stdout);
        if (new_row) std::fputs(model::cell_text(after).c_str(), stdout);
        std::putchar('\n');
    }
    return reported;
}

int run_diff(char* const* operands) {
    // Both files are read so that each bad one is named.
    const model::RowList old_program = load_program(operands[0]);
    const model::RowList new_program = load_program(operands[1]);
    if (!old_program || !new_program) return kExitFailure;
    bool differ = false;
    const model::Row* old_row = old_program.get();
    const model::Row* new_row = new_program.get();
    while (old_row != nullptr || new_row != nullptr) {
        differ |= print_row_difference(old_row, new_row);
        if (old_row) old_row = old_row->next;
        if (new_row) new_row = new_row->next;
    }
    return differ ? kExitNegative : kExitDone;
}

}  // namespace

const Command kDiffCommand = {"diff", "OLD NEW", 2,
                              "print the rows and cells in which NEW differs from OLD", run_diff};

}  // namespace cli
