#include "tests/shell/monkey/invariants.h"

#include <cstring>
#include <string>

namespace monkey {
namespace {

template <std::size_t N>
bool terminated(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

// What is wrong with a cell, or null. Runs for every cell after every event,
// so it builds no text unless something is wrong.
const char* cell_fault(const WORKET& cell) {
    if (cell.id < ID_EMPTY || cell.id > kMaxElementId) return "an unknown id";
    if (!terminated(cell.name)) return "a name without its terminating NUL";
    if (!terminated(cell.canshu)) return "a canshu without its terminating NUL";
    if (!terminated(cell.msg)) return "a msg without its terminating NUL";
    return nullptr;
}

std::string describe_fault(const std::string& where, const WORKET& cell, const char* fault) {
    return where + " holds " + fault + " (id " + std::to_string(cell.id) + ")";
}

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
std::string broken_rows(const mlink* head) {
    if (head == nullptr) return "the program has no rows";
    int count = 0;
    for (const mlink* row = head; row != nullptr; row = row->next, ++count) {
        if (count == kMaxRows) return "the list holds more than 32768 rows";
        if (row->y != count)
            return "row " + std::to_string(count) + " is numbered " + std::to_string(row->y);
        for (int x = 0; x < kGridColumns; ++x)
            if (const char* fault = cell_fault(row->element[x]))
                return describe_fault("row " + std::to_string(count) + " cell " + std::to_string(x),
                                      row->element[x], fault);
    }
    return {};
}

std::string out_of_range(const char* name, int value, int low, int high) {
    if (value >= low && value <= high) return {};
    return std::string(name) + " is " + std::to_string(value);
}

}  // namespace

std::string broken_invariant(const Grid worket, const PRO_STATUES& pro_sts) {
    std::string broken = out_of_range("cur_x", pro_sts.cur_x, 0, kGridColumns - 1);
    if (broken.empty()) broken = out_of_range("cur_y", pro_sts.cur_y, 0, kGridRows - 1);
    if (broken.empty()) broken = out_of_range("tabley", pro_sts.tabley, 0, kMaxRows - 1);
    if (broken.empty()) broken = out_of_range("cmdtey", pro_sts.cmdtey, 0, kCmdLines - 1);
    if (!broken.empty()) return broken;
    if (!terminated(pro_sts.filename)) return "filename without its terminating NUL";
    if (!terminated(pro_sts.find)) return "find without its terminating NUL";
    for (int line = 0; line < kCmdLines; ++line)
        if (!terminated(pro_sts.cmdtable[line]))
            return "instruction line " + std::to_string(line) + " without its terminating NUL";
    if (const char* fault = cell_fault(pro_sts.telement))
        return describe_fault("the clipboard cell", pro_sts.telement, fault);
    if (broken = broken_grid(worket, "view grid"); !broken.empty()) return broken;
    if (broken = broken_grid(pro_sts.oldworket, "undo grid"); !broken.empty()) return broken;
    return broken_rows(pro_sts.head.get());
}

}  // namespace monkey
