// Cells, the row list and the view grid.
#include <cstdio>
#include <cstring>
#include <new>

#include "model/program.h"

namespace model {

namespace {

// A new row: its number set, its ten cells empty, no successor.
Row* new_row(int number) {
    Row* row = new (std::nothrow) Row{};
    if (row != nullptr) {
        row->row_number = static_cast<std::int16_t>(number);
        row->next = nullptr;
    }
    return row;
}

void clear_row(Row& row) {
    for (Cell& cell : row.cells) clear_cell(cell);
}

// The row numbered `number`, walking from `head`; null when none has it.
Row* find_row(Row* head, int number) {
    for (Row* row = head; row != nullptr; row = row->next) {
        if (row->row_number == number) return row;
    }
    return nullptr;
}

const Row* find_row(const Row* head, int number) {
    return find_row(const_cast<Row*>(head), number);
}

}  // namespace

// ---------------------------------------------------------------- cells

int base_kind(int id) {
    // Subtracting 13 while the id is above 12 ends in 0..12, which is the
    // remainder of the division by 13.
    const int known = element_id(id);
    return known > kPowerInverter ? known % kLinkOffset : known;
}

void clear_cell(Cell& cell) {
    // The whole record, bytes after the strings included, so that an empty
    // cell carries no leftover text.
    cell = Cell{};
}

// ---------------------------------------------------------------- the list

void FreeRows::operator()(Row* head) const noexcept {
    while (head != nullptr) {
        Row* next = head->next;
        delete head;
        head = next;
    }
}

RowList empty_program() {
    RowList list(new_row(0));
    if (!list) return RowList{};
    Row* last = list.get();
    for (int number = 1; number < kGridRows; ++number) {
        Row* row = new_row(number);
        if (row == nullptr) {
            std::fputs("no mem1 \n", stderr);
            return RowList{};  // the rows made so far are released
        }
        last->next = row;
        last = row;
    }
    return list;
}

RowList numbered_rows(int count) {
    RowList list;
    Row* last = nullptr;
    for (int number = 0; number < count; ++number) {
        Row* row = new_row(number);
        if (row == nullptr) return RowList{};  // the rows made so far are released
        if (last == nullptr)
            list.reset(row);
        else
            last->next = row;
        last = row;
    }
    return list;
}

int clear_rows(Row* head) {
    for (Row* row = head; row != nullptr; row = row->next) clear_row(*row);
    return 0;
}

int row_count(const Row* head) {
    int count = 0;
    for (const Row* row = head; row != nullptr; row = row->next) ++count;
    return count;
}

// ---------------------------------------------------------------- list <-> grid

int rows_to_grid(const Row* head, Grid grid, int top_row) {
    const Row* row = find_row(head, top_row);
    if (row == nullptr) {
        clear_grid(grid);
        return 0;
    }
    for (int r = 0; r < kGridRows; ++r) {
        if (row != nullptr) {
            for (int x = 0; x < kGridColumns; ++x) grid[x][r] = row->cells[x];
            row = row->next;
        } else {
            for (int x = 0; x < kGridColumns; ++x) clear_cell(grid[x][r]);
        }
    }
    return 1;
}

int grid_to_rows(Row* head, Grid grid, int top_row) {
    // No row carries a negative number, and no row can be numbered past
    // 32767: such a write-back finds nothing to do (the second case behaves
    // as an allocation failure, before anything is appended).
    if (head == nullptr || top_row < 0 || top_row > kMaxRows - kGridRows) return 0;

    const int lklen = row_count(head);
    if (top_row + kGridRows > lklen) {
        Row* last = head;
        while (last->next != nullptr) last = last->next;
        for (int number = lklen; number < top_row + kGridRows; ++number) {
            Row* row = new_row(number);
            if (row == nullptr) return 0;  // rows appended so far stay
            last->next = row;
            last = row;
        }
    }

    Row* row = find_row(head, top_row);
    for (int r = 0; r < kGridRows && row != nullptr; ++r) {
        for (int x = 0; x < kGridColumns; ++x) row->cells[x] = grid[x][r];
        row = row->next;
    }
    return 0;
}

int clear_grid(Grid grid) {
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) clear_cell(grid[x][y]);
    }
    return 0;
}

void copy_grid(const Grid from, Grid to) {
    if (from == to) return;
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) to[x][y] = from[x][y];
    }
}

}  // namespace model
