// Decodes bytes into a view grid and a short row list, then translates,
// checks and searches them and tests what must hold whatever the cells are.
// The instruction table must be, line for line, the one a second, plain
// translation written here gives (reference_translation.h).
//
// Input layout (missing bytes read as 0):
//   start next_instruction (int16, taken modulo 100), search text (length byte % 20, bytes),
//   100 grid cells row by row, row count (1 + byte % 24), rows of 10 cells,
//   emit_branch_cell x, y (one byte each, taken as -2..13).
// A cell is its id (int16, little-endian), name and parameter (length byte % 10,
// then the bytes; a NUL among them ends the text early).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "il/checker.h"
#include "il/instruction_list.h"
#include "il/operand_text.h"
#include "reference_translation.h"  // beside this file

using namespace model;
using namespace il;

namespace {

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int16_t int16() {
        const unsigned low = byte();
        return static_cast<std::int16_t>(low | (static_cast<unsigned>(byte()) << 8));
    }
    // A text of at most `width` - 1 bytes, terminated.
    void text(char* to, std::size_t width) {
        const std::size_t length = byte() % width;
        std::memset(to, 0, width);
        for (std::size_t k = 0; k < length && k < width - 1; ++k) to[k] = static_cast<char>(byte());
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void read_cell(Reader& in, Cell& cell) {
    cell = Cell{};
    cell.id = in.int16();
    in.text(cell.name, sizeof cell.name);
    in.text(cell.parameter, sizeof cell.parameter);
}

void require(bool condition) {
    if (!condition) std::abort();
}

// A list of exactly `rows` rows (1..24), built by the model's own operations.
RowList make_rows(int rows) {
    RowList head = empty_program();
    require(head != nullptr);
    if (rows > kGridRows) {
        Grid empty;
        clear_grid(empty);
        grid_to_rows(head.get(), empty, rows - kGridRows);
    }
    Row* last = head.get();
    for (int k = 1; k < rows; ++k) last = last->next;
    RowList rest(last->next);  // rows past the wanted count are released here
    last->next = nullptr;
    return head;
}

// The instruction table and the index of its next line.
struct Table {
    InstructionTable lines;
    std::int16_t next;
};

void check_table(const Table& state) {
    require(state.next >= 0 && state.next < kInstructionLines);
    for (const auto& line : state.lines)
        require(std::memchr(line, '\0', kInstructionLineBytes) != nullptr);
}

// The table must be the reference's, line for line; the first line that
// differs is printed, escaped, before the run stops.
void expect_table(const Table& state, const reference::Table& expected, const char* after) {
    const auto shown = [](const std::string& line) {
        std::string text;
        for (const unsigned char c : line) {
            char escape[8];
            std::snprintf(escape, sizeof escape, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
            text += escape;
        }
        return "\"" + text + "\"";
    };
    for (int k = 0; k < kInstructionLines; ++k) {
        const std::string line(state.lines[k]);
        if (line == expected.lines[k]) continue;
        std::fprintf(stderr, "%s: line %d is %s, the reference says %s\n", after, k,
                     shown(line).c_str(), shown(expected.lines[k]).c_str());
        std::abort();
    }
    if (state.next != expected.next) {
        std::fprintf(stderr, "%s: next line %d, the reference says %d\n", after, state.next,
                     expected.next);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    static Table state{};  // large: kept out of the stack frame
    // Any line the table holds; the translation keeps the index inside it.
    state.next = static_cast<std::int16_t>((in.int16() % kInstructionLines + kInstructionLines) %
                                           kInstructionLines);
    char find[20];
    in.text(find, sizeof find);

    Grid grid;
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) read_cell(in, grid[x][y]);
    }
    const int rows = 1 + in.byte() % 24;
    const RowList head = make_rows(rows);
    for (Row* row = head.get(); row != nullptr; row = row->next) {
        for (Cell& cell : row->cells) read_cell(in, cell);
    }

    reference::Table expected;
    expected.lines.fill("NOP");
    expected.next = state.next;
    reference::Translation plain(grid);
    reference::write_lines(expected, plain.grid_lines());

    clear_instructions(state.lines);
    translate_grid(grid, {state.lines, state.next});
    check_table(state);
    expect_table(state, expected, "translate");

    const int x = in.byte() % 16 - 2;
    const int y = in.byte() % 16 - 2;
    reference::write_lines(expected, plain.branch_cell_lines(x, y));
    emit_branch_cell(grid, {state.lines, state.next}, x, y);
    check_table(state);
    expect_table(state, expected, "elementbin");

    const int error = check_program(head.get());
    require(error >= 0 && error <= 14);
    require(check_program(head.get()) == error);  // the checker changes nothing

    if (const std::optional<CellPlace> place = find_element(head.get(), find)) {
        require(place->column >= 0 && place->column < kGridColumns);
        require(place->row >= 0 && place->row < rows);
        const Row* row = head.get();
        while (row->row_number != place->row) row = row->next;
        require(std::strcmp(row->cells[place->column].name, find) == 0);
    }

    char name[20] = "", parameter[20] = "";
    split_operand(find, name, parameter);
    require(std::memchr(name, '\0', sizeof name) && std::memchr(parameter, '\0', sizeof parameter));
    const int accepted = is_operand_name(name);
    require(accepted == 0 || accepted == 1);
    return 0;
}
