// A checked ladder program compiled once into a flat form: every cell an
// operation with its operand resolved to a place in the state, every row
// joined to the rows it shares a node with, rows grouped into networks.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/program.h"

namespace sim {

// What a cell of columns 0..8 does with the power at its left edge.
enum class Pass : std::uint8_t {
    nothing,       // empty cell, link only, anything unknown
    open_contact,  // normally open
    closed_contact,
    rising_contact,
    falling_contact,
    wire,
    inverter,
};

// What the element of column 9 does with its power.
enum class Act : std::uint8_t {
    nothing,
    coil,
    timer,
    counter,
    set,
    reset,
    pulse_rise,
    pulse_fall,
    end
};

constexpr int kPassColumns = model::kOutputColumn;  // columns 0..8 pass power on

struct FlatCell {
    Pass pass = Pass::nothing;
    std::uint16_t bit = 0;   // the operand's place in the bit table
    std::uint32_t edge = 0;  // the cell's edge memory (edge contacts)
};

// A condition of a network of one row, four bytes: a contact or the
// inverter, or a stop for a run of empty cells. A plain contact is an
// open_contact, `inverted` when it is normally closed, so the scan reads it
// without a branch of its own. Edge contacts take their edge memories in
// turn from Program::condition_edges.
struct Condition {
    Pass pass = Pass::nothing;
    std::uint8_t inverted = 0;
    std::uint16_t bit = 0;
};

// The element of column 9.
struct Output {
    Act act = Act::nothing;
    std::uint16_t bit = 0;    // its operand
    std::int32_t preset = 0;  // K of a timer or counter coil
    std::uint32_t edge = 0;   // edge memory of a counter coil, PLS or PLF box
};

struct FlatRow {
    FlatCell cells[kPassColumns];
    Output output;
    // Bit b set: the left edge of column b (b = 9: of the output) is one node
    // with the same edge of the next row.
    std::uint16_t joined_below = 0;
};

// Rows first .. first + count - 1, joined by vertical connections.
struct Network {
    std::uint32_t first;
    std::uint32_t count;
};

// A network compiled for the scan, four bytes. Its shape says how the scan
// runs it: a row of n plain contacts (normally open or closed) driving a coil
// has shape n, the scan's hot path, which ands their bits without a branch on
// kinds; any other row of n conditions has kGeneral + n, its conditions and
// output each going their own way; rows joined by vertical connections have
// kJoined and run cell by cell. A row's conditions are the next of
// Program::conditions; outputs other than a coil or END take their preset
// and edge memory in turn from Program::outputs.
struct Rung {
    static constexpr std::uint8_t kGeneral = 16;
    static constexpr std::uint8_t kJoined = 0xFF;
    std::uint8_t shape = kGeneral;
    Act act = Act::nothing;
    std::uint16_t bit = 0;

    bool contacts_coil() const { return shape <= kPassColumns; }
    bool joined() const { return shape == kJoined; }
    int conditions() const { return contacts_coil() ? shape : shape - kGeneral; }
};

struct Program {
    std::vector<FlatRow> rows;      // one for every row of the program
    std::vector<Network> networks;  // in row order, covering every row
    // The compact form: networks of one row as their conditions in evaluation
    // order, wires and empty cells dropped, outputs as a short list.
    std::vector<Rung> rungs;  // one for every network
    std::vector<Condition> conditions;
    std::vector<std::uint32_t> condition_edges;  // of the edge contacts among the conditions
    std::vector<Output> outputs;                 // of the rungs whose output keeps more than a bit
    std::uint32_t edge_count = 0;                // edge memories in use
    std::vector<std::uint16_t> used;  // places of the operands the program names, ascending
};

// Why a program cannot be run; row and column of the first such cell in
// reading order (row by row, columns 0 to 9).
struct Refusal {
    enum class Reason {
        checker,      // rule = the checker's rule number
        bad_operand,  // missing, wrong letter or out of range
        coil_on_input,
        missing_constant,  // a timer or counter coil without K1..K32767
        parameter_not_allowed,
        unknown_box,
        box_operand_letter,
        end_with_operand,
        box_without_operand,
    };
    Reason reason;
    int row = 0;
    int column = 0;
    int rule = 0;
    std::string text;  // the cell's name or parameter the refusal is about
};
// One line of English, e.g. "row 3 column 9: a coil cannot drive input X0";
// the checker's refusal takes two, "the ladder check fails: ERROR NUM: n" and
// then where and why (il::where_and_why).
std::string describe(const Refusal& refusal);

// Checks the program (the checker first) and compiles it.
std::variant<Program, Refusal> compile(const model::Row* head);

}  // namespace sim
