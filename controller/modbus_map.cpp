/*
 * Decides from one table of address blocks which Modbus requests are served, and carries values
 * between the simulator's state and the libmodbus mapping. A request's PDU goes through
 * exception_for first; only one that gets 0 may go on to libmodbus and, for a write, to
 * take_writes, which relies on those checks. publish goes the other way and overwrites every
 * served address, so written coils must reach the state before the next publish or they are lost.
 */
#include "controller/modbus_map.h"

#include <modbus/modbus.h>

#include <algorithm>
#include <limits>
#include <new>

namespace controller {

namespace {

using sim::Letter;

constexpr int kTimerUnitMs = 100;

// Blocks of one table must not overlap, since the first match is taken: the M coils end at 10255,
// below S at 11000. Sizes, checks and copying all follow from these rows.
const Block kTable[] = {
    {Table::coils, Letter::X, true, 0, 378, "X inputs, written by the client"},
    {Table::coils, Letter::Y, false, 1000, 378, "Y outputs, read only"},
    {Table::coils, Letter::M, true, 2000, 8256, "M relays"},
    {Table::coils, Letter::S, true, 11000, 1000, "S relays"},
    {Table::discrete_inputs, Letter::Y, false, 0, 378, "Y outputs"},
    {Table::discrete_inputs, Letter::T, false, 3000, sim::kTimerCount, "T bits"},
    {Table::discrete_inputs, Letter::C, false, 4000, sim::kCounterCount, "C bits"},
    {Table::input_registers, Letter::T, false, 0, sim::kTimerCount,
     "T times in 100 ms (up to 65535)"},
    {Table::input_registers, Letter::C, false, 1000, sim::kCounterCount, "C counts"},
};

// The highest end of a table's blocks: the S coils end at 11000 + 1000, so 12000 coils are
// allocated, the gaps between blocks included.
int table_size(Table table) {
    int size = 0;
    for (const Block& block : kTable) {
        if (block.table == table) size = std::max(size, block.start + block.count);
    }
    return size;
}

// The whole range must lie in one block. Two coils from 376 end exactly at X's 378 and fit; three
// do not, and null is returned.
const Block* block_holding(Table table, int first, int count) {
    for (const Block& block : kTable) {
        if (block.table == table && first >= block.start &&
            first + count <= block.start + block.count)
            return &block;
    }
    return nullptr;
}

// Modbus sends the high byte first: 0x03 0xE8 is 1000. The caller must have checked that both
// bytes are there.
int word_at(std::span<const std::uint8_t> pdu, std::size_t at) {
    return pdu[at] << 8 | pdu[at + 1];
}

// A read (functions 1, 2, 4): address and quantity, nothing else.
int read_exception(std::span<const std::uint8_t> pdu, Table table, int most) {
    if (pdu.size() != 5) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    // The quantity is judged before the address, so a bad quantity gets code 3 even where the
    // address is not served.
    const int count = word_at(pdu, 3);
    if (count < 1 || count > most) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    return block_holding(table, word_at(pdu, 1), count) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
}

int write_exception(int first, int count) {
    const Block* block = block_holding(Table::coils, first, count);
    return block && block->writable ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
}

}  // namespace

std::span<const Block> served_blocks() {
    return kTable;
}

int exception_for(std::span<const std::uint8_t> pdu) {
    if (pdu.empty()) return MODBUS_EXCEPTION_ILLEGAL_FUNCTION;
    switch (pdu[0]) {
        case MODBUS_FC_READ_COILS:
            return read_exception(pdu, Table::coils, MODBUS_MAX_READ_BITS);
        case MODBUS_FC_READ_DISCRETE_INPUTS:
            return read_exception(pdu, Table::discrete_inputs, MODBUS_MAX_READ_BITS);
        case MODBUS_FC_READ_INPUT_REGISTERS:
            return read_exception(pdu, Table::input_registers, MODBUS_MAX_READ_REGISTERS);
        case MODBUS_FC_WRITE_SINGLE_COIL: {
            if (pdu.size() != 5) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
            const int value = word_at(pdu, 3);
            // The protocol has only two values for a single coil: 0xFF00 for on and 0 for off.
            if (value != 0xFF00 && value != 0) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
            return write_exception(word_at(pdu, 1), 1);
        }
        case MODBUS_FC_WRITE_MULTIPLE_COILS: {
            // The size is checked first because pdu[5], the count of data bytes, is read below.
            if (pdu.size() < 6) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
            const int count = word_at(pdu, 3);
            // Coils are packed eight to a byte, the last byte perhaps partly filled: 10 coils need
            // 2 data bytes and so a PDU of 8.
            if (count < 1 || count > MODBUS_MAX_WRITE_BITS || pdu[5] != (count + 7) / 8 ||
                pdu.size() != 6u + pdu[5])
                return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
            return write_exception(word_at(pdu, 1), count);
        }
        default:
            return MODBUS_EXCEPTION_ILLEGAL_FUNCTION;
    }
}

bool writes_coils(std::span<const std::uint8_t> pdu) {
    return !pdu.empty() &&
           (pdu[0] == MODBUS_FC_WRITE_SINGLE_COIL || pdu[0] == MODBUS_FC_WRITE_MULTIPLE_COILS);
}

// The 0 asks for no holding registers, whose functions exception_for refuses. A failed allocation
// throws, so an image that exists has a mapping.
TableImage::TableImage()
    : mapping_(modbus_mapping_new(table_size(Table::coils), table_size(Table::discrete_inputs), 0,
                                  table_size(Table::input_registers))) {
    if (mapping_ == nullptr) throw std::bad_alloc();
}

TableImage::~TableImage() {
    modbus_mapping_free(mapping_);
}

void TableImage::publish(const sim::State& state) {
    for (const Block& block : kTable) {
        for (int n = 0; n < block.count; ++n) {
            const int place = sim::bit_index({block.letter, n});
            const int address = block.start + n;
            switch (block.table) {
                case Table::coils:
                    mapping_->tab_bits[address] = state.bits[place];
                    break;
                case Table::discrete_inputs:
                    mapping_->tab_input_bits[address] = state.bits[place];
                    break;
                case Table::input_registers: {
                    // Whole units only: 1250 ms reads as 12. Values beyond 16 bits stay at 65535
                    // instead of wrapping round to a small number: 7000000 ms would be 70000.
                    const std::int64_t value = block.letter == Letter::T
                                                   ? state.timer_ms[n] / kTimerUnitMs
                                                   : std::int64_t{state.count[n]};
                    mapping_->tab_input_registers[address] =
                        static_cast<std::uint16_t>(std::clamp<std::int64_t>(
                            value, 0, std::numeric_limits<std::uint16_t>::max()));
                    break;
                }
            }
        }
    }
}

void TableImage::take_writes(std::span<const std::uint8_t> pdu, sim::State& state) const {
    const int first = word_at(pdu, 1);
    // In a single write the second word is the coil's value, not a quantity, so the count is fixed
    // at 1.
    const int count = pdu[0] == MODBUS_FC_WRITE_SINGLE_COIL ? 1 : word_at(pdu, 3);
    // Never null for a PDU that exception_for let through, as it looked up the same range.
    const Block* block = block_holding(Table::coils, first, count);
    for (int address = first; address < first + count; ++address) {
        // The block's start is taken off to get the operand's number: coil 2005 is M5.
        const int place = sim::bit_index({block->letter, address - block->start});
        state.bits[place] = mapping_->tab_bits[address] != 0 ? 1 : 0;
    }
}

}  // namespace controller
