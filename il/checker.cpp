// DEBUG: the program checker (fourteen layout rules) and the element search.
//
// The checker walks the row list once, keeping the row above as it goes.
// Anything outside the program reads as an empty cell: the left neighbour of
// column 0, the right neighbour of column 9 and the row below the last row.
#include "il/checker.h"

#include <cstring>

namespace {

constexpr int kOutputColumn = kGridColumns - 1;

// A contact of either form: base kinds 1..8.
bool is_contact(int kind) {
    return kind >= ID_CONTACT_NO && kind <= ID_CONTACT_RISE_PAR;
}

// A series contact carrying a link: 14, 16, 18 or 20.
bool is_linked_series_contact(int id) {
    return id == ID_CONTACT_NO + kLinkOffset || id == ID_CONTACT_NC + kLinkOffset ||
           id == ID_CONTACT_FALL + kLinkOffset || id == ID_CONTACT_RISE + kLinkOffset;
}

// The link tests of the rules ask for a raw id above 13, so a bare vertical
// link (13) does not count there.
bool carries_link(int id) {
    return id > ID_LINK;
}

// Id of a cell of `row` as the model reads it (an id no element has is an
// empty cell), empty too when the row or the column is missing.
int id_in(const mlink* row, int column) {
    if (row == nullptr || column < 0 || column >= kGridColumns) return ID_EMPTY;
    return element_id(row->element[column].id);
}

// The cell at column i of one row, with its row above and below.
struct Site {
    const mlink* above;  // null for the first row
    const mlink* row;
    int i;
    int e() const { return id_in(row, i); }
    int L() const { return id_in(row, i - 1); }
    int R() const { return id_in(row, i + 1); }
    int below(int column) const { return id_in(row->next, column); }
    // Rules 5, 6, 9 and 14 look at the right neighbour in column 0 and at
    // both neighbours further right.
    bool neighbour_is(bool (*test)(int)) const { return test(R()) || (i > 0 && test(L())); }
};

bool is_empty(int id) {
    return id == ID_EMPTY;
}
bool is_occupied(int id) {
    return id != ID_EMPTY;
}

// Rules 1..6.
int check_series_contact(const Site& s) {
    if (s.i == kOutputColumn) return 1;
    if (carries_link(s.e())) {
        if (s.R() < ID_LINK && s.L() < ID_LINK) return 2;
        if (carries_link(s.R())) {
            if (!is_contact(TrueId(s.below(s.i)))) return 3;
        } else if (carries_link(s.L())) {
            if (!is_contact(TrueId(s.below(s.i - 1)))) return 4;
        }
    } else if (s.neighbour_is(is_empty)) {
        if (s.above == nullptr) return 5;
        if (id_in(s.above, s.i) <= ID_LINK || id_in(s.above, s.i + 1) <= ID_LINK) return 6;
    }
    return 0;
}

// Rules 7..11.
int check_parallel_contact(const Site& s) {
    if (s.i == kOutputColumn) return 7;
    if (carries_link(s.e())) return 8;
    if (s.neighbour_is(is_occupied)) return 9;
    if (s.above == nullptr) return 10;
    if (!is_contact(id_in(s.above, s.i))) return 11;  // a plain contact 1..8 above
    return 0;
}

// Rules 13 and 14.
int check_wire(const Site& s) {
    if (carries_link(s.e()) && !is_linked_series_contact(s.L())) return 13;
    if (s.neighbour_is(is_empty)) return 14;  // in column 9 the missing right one is empty
    return 0;
}

int check_cell(const Site& s) {
    switch (TrueId(s.e())) {
        case ID_CONTACT_NO:
        case ID_CONTACT_NC:
        case ID_CONTACT_FALL:
        case ID_CONTACT_RISE:
            return check_series_contact(s);
        case ID_CONTACT_NO_PAR:
        case ID_CONTACT_NC_PAR:
        case ID_CONTACT_FALL_PAR:
        case ID_CONTACT_RISE_PAR:
            return check_parallel_contact(s);
        case ID_COIL:
        case ID_BOX:
            return s.i == kOutputColumn ? 0 : 12;
        case ID_WIRE:
        case ID_INVERTER:
            return check_wire(s);
        default:
            return 0;  // empty cells and bare links are not tested
    }
}

}  // namespace

int TrueId(int id) {
    return base_kind(id);
}

const mlink* Last(const mlink* p, const mlink* h) {
    if (p == h) return nullptr;
    for (const mlink* row = h; row != nullptr; row = row->next) {
        if (row->next == p) return row;
    }
    return nullptr;
}

int Debug(const PRO_STATUES* pro_sts) {
    const mlink* above = nullptr;
    for (const mlink* row = pro_sts->head.get(); row != nullptr; above = row, row = row->next) {
        for (int i = 0; i < kGridColumns; ++i) {
            if (const int error = check_cell(Site{above, row, i})) return error;
        }
    }
    return 0;
}

int FindElmt(PRO_STATUES* pro_sts, const char* name) {
    // A name field holds at most 9 characters, so a longer name matches none;
    // comparing the terminator too makes the match exact.
    const std::size_t length = std::strlen(name);
    if (length >= sizeof(WORKET::name)) return 0;
    for (const mlink* row = pro_sts->head.get(); row != nullptr; row = row->next) {
        for (int i = 0; i < kGridColumns; ++i) {
            const char* cell_name = row->element[i].name;
            if (cell_name[0] == name[0] && std::memcmp(cell_name, name, length + 1) == 0) {
                pro_sts->cur_y = 0;
                pro_sts->cur_x = static_cast<std::int16_t>(i);
                pro_sts->tabley = row->y;
                return 1;
            }
        }
    }
    return 0;
}
