// LINK: cells, the row list and the view grid.
#include <cstdio>
#include <cstring>
#include <new>

#include "model/program.h"

namespace {

// A new row: its number set, its ten cells empty, no successor.
mlink* new_row(int number) {
    mlink* row = new (std::nothrow) mlink{};
    if (row != nullptr) {
        row->y = static_cast<std::int16_t>(number);
        row->next = nullptr;
    }
    return row;
}

void clear_row(mlink& row) {
    for (WORKET& cell : row.element) clear_cell(cell);
}

// The row numbered `number`, walking from `head`; null when none has it.
mlink* find_row(mlink* head, int number) {
    for (mlink* row = head; row != nullptr; row = row->next) {
        if (row->y == number) return row;
    }
    return nullptr;
}

const mlink* find_row(const mlink* head, int number) {
    return find_row(const_cast<mlink*>(head), number);
}

}  // namespace

// ---------------------------------------------------------------- cells

int base_kind(int id) {
    // Subtracting 13 while the id is above 12 ends in 0..12, which is the
    // remainder of the division by 13.
    const int known = element_id(id);
    return known > ID_INVERTER ? known % kLinkOffset : known;
}

void clear_cell(WORKET& cell) {
    // The whole record, bytes after the strings included, so that an empty
    // cell carries no leftover text.
    cell = WORKET{};
}

// ---------------------------------------------------------------- the list

void FreeRows::operator()(mlink* head) const noexcept {
    while (head != nullptr) {
        mlink* next = head->next;
        delete head;
        head = next;
    }
}

RowList creat_link() {
    RowList list(new_row(0));
    if (!list) return RowList{};
    mlink* last = list.get();
    for (int number = 1; number < kGridRows; ++number) {
        mlink* row = new_row(number);
        if (row == nullptr) {
            std::fputs("no mem1 \n", stderr);
            return RowList{};  // the rows made so far are released
        }
        last->next = row;
        last = row;
    }
    return list;
}

int freelink(mlink* head) {
    for (mlink* row = head; row != nullptr; row = row->next) clear_row(*row);
    return 0;
}

int linklen(const mlink* head) {
    int count = 0;
    for (const mlink* row = head; row != nullptr; row = row->next) ++count;
    return count;
}

// ---------------------------------------------------------------- list <-> grid

int lktote(const mlink* head, Grid worket, int tabley) {
    const mlink* row = find_row(head, tabley);
    if (row == nullptr) {
        worketini(worket);
        return 0;
    }
    for (int r = 0; r < kGridRows; ++r) {
        if (row != nullptr) {
            for (int x = 0; x < kGridColumns; ++x) worket[x][r] = row->element[x];
            row = row->next;
        } else {
            for (int x = 0; x < kGridColumns; ++x) clear_cell(worket[x][r]);
        }
    }
    return 1;
}

int tetolk(mlink* head, Grid worket, int tabley) {
    // No row carries a negative number, and no row can be numbered past
    // 32767: such a write-back finds nothing to do (the second case behaves
    // as an allocation failure, before anything is appended).
    if (head == nullptr || tabley < 0 || tabley > kMaxRows - kGridRows) return 0;

    const int lklen = linklen(head);
    if (tabley + kGridRows > lklen) {
        mlink* last = head;
        while (last->next != nullptr) last = last->next;
        for (int number = lklen; number < tabley + kGridRows; ++number) {
            mlink* row = new_row(number);
            if (row == nullptr) return 0;  // rows appended so far stay
            last->next = row;
            last = row;
        }
    }

    mlink* row = find_row(head, tabley);
    for (int r = 0; r < kGridRows && row != nullptr; ++r) {
        for (int x = 0; x < kGridColumns; ++x) row->element[x] = worket[x][r];
        row = row->next;
    }
    return 0;
}

int worketini(Grid worket) {
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) clear_cell(worket[x][y]);
    }
    return 0;
}

void tetote(const Grid from, Grid to) {
    if (from == to) return;
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) to[x][y] = from[x][y];
    }
}
