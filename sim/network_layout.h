// The power of one network as a series/parallel tree of contacts and
// inverters, and its layout on the grid's rows: the shapes the checker
// accepts, meaning to the scan what the tree means.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "model/program.h"

namespace sim {

// A contact of the grid: its series kind (1, 3, 5, 7) and operand.
struct Leaf {
    int kind;
    std::string operand;
    bool operator==(const Leaf&) const = default;
};

// One term of a series: a contact, an inverter (of the power so far), or
// two or more parallel branches, of which one may be empty: a plain
// connection past the others.
struct Term {
    enum class Kind : std::uint8_t { contact, inverter, parallel };
    Kind kind = Kind::contact;
    Leaf leaf{};                              // of a contact
    std::vector<std::vector<Term>> branches;  // of parallel branches
    bool operator==(const Term&) const = default;
};
// Terms from the left rail on; empty, it is the rail itself.
using Series = std::vector<Term>;

// The OR of several series: branches that begin alike share that beginning,
// the same branch twice is one, and a branch that is the rail makes the
// whole the rail unless another one inverts.
Series either(std::vector<Series> branches);

// Columns the series takes: a term one, parallel branches the widest.
int series_width(const Series& series);

// The element of column 9 a network ends in.
struct OutputCell {
    int id;
    std::string name;
    std::string parameter;
};

using CellRow = std::array<model::Cell, model::kGridColumns>;

inline constexpr char kTooWide[] = "its network is too wide for nine columns";

// The rows of the network `power` -> `output`, or why it has none.
// A series of contacts, inverters and parallel groups of single contacts
// stays on one row with its groups' further contacts as parallel contacts
// below; any other tree goes down a step at each parallel: the branches one
// under the other from the row below the power that enters them, joined at
// both ends by vertical links, the series going on from the last branch.
std::variant<std::vector<CellRow>, std::string> lay_out_network(const Series& power,
                                                                const OutputCell& output);

// Appends a network's rows under the grid's: joined to the network above
// into one (all its powers found before any of its outputs acts), or kept
// apart from it. False when no link joins them without changing either.
bool append_network(std::vector<CellRow>& grid, const std::vector<CellRow>& network, bool joined);

// The rows as a program's row list, numbered from 0.
model::RowList row_list(const std::vector<CellRow>& rows);

}  // namespace sim
