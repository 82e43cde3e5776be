// Where a running program's operands sit in the Modbus tables: which
// addresses are served, which a client may write, what a request is answered
// with, and the tables' image of the state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/operand.h"
#include "sim/state.h"

struct _modbus_mapping_t;  // NOLINT(bugprone-reserved-identifier): libmodbus names it so

namespace controller {

enum class Table : std::uint8_t { coils, discrete_inputs, input_registers };

// One run of addresses: operands `letter` 0.. count-1 from address `start`.
// The one-byte fields first, so that little of a block is padding.
struct Block {
    Table table;
    sim::Letter letter;
    bool writable;
    int start;
    int count;
    const char* what;  // for the help and the README
};

// X coils 0.., Y discrete inputs 0.. and coils 1000.., M coils 2000.., S
// coils 11000.., T and C bits discrete inputs 3000.. and 4000.., timer times
// (in 100 ms, as K counts) input registers 0.., counter counts 1000...
std::span<const Block> served_blocks();

// The exception code (MODBUS_EXCEPTION_*) a request's PDU (function code
// first) is answered with, or 0 when it is served: an unserved function
// (1), an address range outside one block or a write to a block that is only
// read (2), a bad quantity, value or length (3).
int exception_for(std::span<const std::uint8_t> pdu);

// Whether the PDU, once answered, changed coils (function 5 or 15).
bool writes_coils(std::span<const std::uint8_t> pdu);

// The tables as a libmodbus mapping, kept as the state stands.
class TableImage {
  public:
    TableImage();
    ~TableImage();
    TableImage(const TableImage&) = delete;
    TableImage& operator=(const TableImage&) = delete;

    // Every served address from the state, after a scan.
    void publish(const sim::State& state);
    // The coils a served write PDU changed, into the state: X from the next
    // scan, M and S as the program's next read finds them.
    void take_writes(std::span<const std::uint8_t> pdu, sim::State& state) const;

    _modbus_mapping_t* mapping() const { return mapping_; }

  private:
    _modbus_mapping_t* mapping_;
};

}  // namespace controller
