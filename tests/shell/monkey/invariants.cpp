/*
 * Turns the whole editor state into one string, empty when the state is sound and otherwise naming
 * the first fault met. The entry point at the bottom checks the four indices, then the text
 * fields, the clipboard, the two grids and last the linked rows, and returns at the first fault.
 * The cell check hands back a bare reason, to which its caller adds the place and the id. Nothing
 * is modified or remembered between calls.
 */
#include "tests/shell/monkey/invariants.h"
#include "il/instruction_list.h"
#include "shell/editor_state.h"

#include <cstring>
#include <string>

using namespace model;
using namespace shell;
using namespace il;

namespace monkey {
namespace {

// N is deduced from the array itself, so the search stays inside the field even when it holds no
// NUL.
template <std::size_t N>
bool terminated(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

// What is wrong with a cell, or null. Runs for every cell after every event,
// so it builds no text unless something is wrong.
const char* cell_fault(const Cell& cell) {
    // Both ends are valid ids: with 0 and 26 as the bounds, -1 and 27 are refused.
    if (cell.id < kEmptyCell || cell.id > kMaxElementId) return "an unknown id";
    if (!terminated(cell.name)) return "a name without its terminating NUL";
    if (!terminated(cell.parameter)) return "a canshu without its terminating NUL";
    if (!terminated(cell.spare_text)) return "a msg without its terminating NUL";
    return nullptr;
}

std::string describe_fault(const std::string& where, const Cell& cell, const char* fault) {
    return where + " holds " + fault + " (id " + std::to_string(cell.id) + ")";
}

// The first index is the column, so of several bad cells the one in the leftmost column is
// reported.
std::string broken_grid(const Grid grid, const char* name) {
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = 0; y < kGridRows; ++y)
            if (const char* fault = cell_fault(grid[x][y]))
                return describe_fault(std::string(name) + " cell (" + std::to_string(x) + ", " +
                                          std::to_string(y) + ")",
                                      grid[x][y], fault);
    return {};
}

// The walk is bounded, so that a list that loops is reported, not followed.
std::string broken_rows(const Row* head) {
    if (head == nullptr) return "the program has no rows";
    int count = 0;
    for (const Row* row = head; row != nullptr; row = row->next, ++count) {
        // Reached only with one more row in hand: exactly 32768 rows end the loop at null and
        // pass. A link from row 9 back to row 0 is caught earlier, as "row 10 is numbered 0".
        if (count == kMaxRows) return "the list holds more than 32768 rows";
        if (row->row_number != count)
            return "row " + std::to_string(count) + " is numbered " +
                   std::to_string(row->row_number);
        for (int x = 0; x < kGridColumns; ++x)
            if (const char* fault = cell_fault(row->cells[x]))
                return describe_fault("row " + std::to_string(count) + " cell " + std::to_string(x),
                                      row->cells[x], fault);
    }
    return {};
}

// Both bounds are inclusive, hence the size minus one at the calls.
std::string out_of_range(const char* name, int value, int low, int high) {
    if (value >= low && value <= high) return {};
    return std::string(name) + " is " + std::to_string(value);
}

}  // namespace

std::string broken_invariant(const Grid grid, const EditorState& editor_state) {
    // Each later index is checked only while the string is still empty, so an earlier fault is not
    // overwritten.
    std::string broken = out_of_range("cur_x", editor_state.cur_x, 0, kGridColumns - 1);
    if (broken.empty()) broken = out_of_range("cur_y", editor_state.cur_y, 0, kGridRows - 1);
    if (broken.empty()) broken = out_of_range("tabley", editor_state.top_row, 0, kMaxRows - 1);
    if (broken.empty())
        broken = out_of_range("cmdtey", editor_state.next_instruction, 0, kInstructionLines - 1);
    if (!broken.empty()) return broken;
    if (!terminated(editor_state.filename)) return "filename without its terminating NUL";
    if (!terminated(editor_state.search_text)) return "find without its terminating NUL";
    for (int line = 0; line < kInstructionLines; ++line)
        if (!terminated(editor_state.instructions[line]))
            return "instruction line " + std::to_string(line) + " without its terminating NUL";
    if (const char* fault = cell_fault(editor_state.clipboard))
        return describe_fault("the clipboard cell", editor_state.clipboard, fault);
    if (broken = broken_grid(grid, "view grid"); !broken.empty()) return broken;
    if (broken = broken_grid(editor_state.undo_grid, "undo grid"); !broken.empty()) return broken;
    return broken_rows(editor_state.head.get());
}

}  // namespace monkey
