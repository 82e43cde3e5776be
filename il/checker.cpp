// The program checker (fourteen layout rules) and the element search.
//
// The checker walks the row list once, keeping the row above as it goes.
// Anything outside the program reads as an empty cell: the left neighbour of
// column 0, the right neighbour of column 9 and the row below the last row.
#include "il/checker.h"

#include <cstring>
#include <iterator>

namespace il {

namespace {

// A series contact carrying a link: 14, 16, 18 or 20.
bool is_linked_series_contact(int id) {
    return id == model::kContactNo + model::kLinkOffset ||
           id == model::kContactNc + model::kLinkOffset ||
           id == model::kContactFall + model::kLinkOffset ||
           id == model::kContactRise + model::kLinkOffset;
}

// The link tests of the rules ask for a raw id above 13, so a bare vertical
// link (13) does not count there.
bool carries_link(int id) {
    return id > model::kVerticalLink;
}

// Id of a cell of `row` as the model reads it (an id no element has is an
// empty cell), empty too when the row or the column is missing.
int id_in(const model::Row* row, int column) {
    if (row == nullptr || column < 0 || column >= model::kGridColumns) return model::kEmptyCell;
    return model::element_id(row->cells[column].id);
}

// The cell at column column of one row, with its row above and below.
struct Site {
    const model::Row* above;  // null for the first row
    const model::Row* row;
    int column;
    int id_here() const { return id_in(row, column); }
    int left_id() const { return id_in(row, column - 1); }
    int right_id() const { return id_in(row, column + 1); }
    int below(int column) const { return id_in(row->next, column); }
    // Rules 5, 6, 9 and 14 look at the right neighbour in column 0 and at
    // both neighbours further right.
    bool neighbour_is(bool (*test)(int)) const {
        return test(right_id()) || (column > 0 && test(left_id()));
    }
};

bool is_empty(int id) {
    return id == model::kEmptyCell;
}
bool is_occupied(int id) {
    return id != model::kEmptyCell;
}

// Rules 1..6.
int check_series_contact(const Site& s) {
    if (s.column == model::kOutputColumn) return 1;
    if (carries_link(s.id_here())) {
        if (s.right_id() < model::kVerticalLink && s.left_id() < model::kVerticalLink) return 2;
        if (carries_link(s.right_id())) {
            if (!model::is_contact(model::base_kind(s.below(s.column)))) return 3;
        } else if (carries_link(s.left_id())) {
            if (!model::is_contact(model::base_kind(s.below(s.column - 1)))) return 4;
        }
    } else if (s.neighbour_is(is_empty)) {
        if (s.above == nullptr) return 5;
        if (id_in(s.above, s.column) <= model::kVerticalLink ||
            id_in(s.above, s.column + 1) <= model::kVerticalLink)
            return 6;
    }
    return 0;
}

// Rules 7..11.
int check_parallel_contact(const Site& s) {
    if (s.column == model::kOutputColumn) return 7;
    if (carries_link(s.id_here())) return 8;
    if (s.neighbour_is(is_occupied)) return 9;
    if (s.above == nullptr) return 10;
    if (!model::is_contact(id_in(s.above, s.column))) return 11;  // a plain contact 1..8 above
    return 0;
}

// Rules 13 and 14.
int check_wire(const Site& s) {
    if (carries_link(s.id_here()) && !is_linked_series_contact(s.left_id())) return 13;
    if (s.neighbour_is(is_empty)) return 14;  // in column 9 the missing right one is empty
    return 0;
}

int check_cell(const Site& s) {
    switch (model::base_kind(s.id_here())) {
        case model::kContactNo:
        case model::kContactNc:
        case model::kContactFall:
        case model::kContactRise:
            return check_series_contact(s);
        case model::kContactNoParallel:
        case model::kContactNcParallel:
        case model::kContactFallParallel:
        case model::kContactRiseParallel:
            return check_parallel_contact(s);
        case model::kOutputCoil:
        case model::kInstructionBox:
            return s.column == model::kOutputColumn ? 0 : 12;
        case model::kHorizontalWire:
        case model::kPowerInverter:
            return check_wire(s);
        default:
            return 0;  // empty cells and bare links are not tested
    }
}

}  // namespace

BrokenRule find_broken_rule(const model::Row* head) {
    const model::Row* above = nullptr;
    int number = 0;
    for (const model::Row* row = head; row != nullptr; above = row, row = row->next, ++number) {
        for (int i = 0; i < model::kGridColumns; ++i) {
            if (const int rule = check_cell(Site{above, row, i})) return {rule, number, i};
        }
    }
    return {};
}

int check_program(const model::Row* head) {
    return find_broken_rule(head).rule;
}

const char* rule_meaning(int rule) {
    static constexpr const char* kMeanings[] = {
        "",
        "a contact stands in column 9, the output column",
        "a linked contact has no linked cell on either side",
        "a linked contact whose right neighbour is linked has no contact below it",
        "a linked contact whose left neighbour is linked has no contact below-left of it",
        "a contact with an empty neighbour (a branch start or end) stands in the first row",
        "a contact with an empty neighbour has no link above it (neither above nor above-right)",
        "a parallel contact stands in column 9",
        "a parallel contact carries a vertical link",
        "a parallel contact has a neighbour in its own row",
        "a parallel contact stands in the first row",
        "a parallel contact has no contact above it",
        "a coil or an instruction box stands outside column 9",
        "a linked wire or inverter is not right of a linked contact",
        "a wire or an inverter has an empty cell beside it (a gap in the rung)",
    };
    return rule > 0 && rule < static_cast<int>(std::size(kMeanings)) ? kMeanings[rule] : "";
}

std::string where_and_why(const BrokenRule& broken) {
    return "row " + std::to_string(broken.row) + " column " + std::to_string(broken.column) + ": " +
           rule_meaning(broken.rule);
}

std::optional<CellPlace> find_element(const model::Row* head, const char* name) {
    // A name field holds at most 9 characters, so a longer name matches none;
    // comparing the terminator too makes the match exact.
    const std::size_t length = std::strlen(name);
    if (length >= sizeof(model::Cell::name)) return std::nullopt;
    for (const model::Row* row = head; row != nullptr; row = row->next) {
        for (int i = 0; i < model::kGridColumns; ++i) {
            const char* cell_name = row->cells[i].name;
            if (cell_name[0] == name[0] && std::memcmp(cell_name, name, length + 1) == 0) {
                return CellPlace{row->row_number, i};
            }
        }
    }
    return std::nullopt;
}

}  // namespace il
