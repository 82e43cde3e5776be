// Everything a run changes, in one value: copy it to keep a moment, compare
// two for equality, reset it to the start of a run.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/operand.h"
#include "sim/program.h"

namespace sim {

constexpr int kDefaultScanMs = 10;

struct State {
    explicit State(const Program& program, int scan_ms = kDefaultScanMs);

    // Back to the start of a run: every bit, value and edge memory 0, no scan
    // run; the scan time stays.
    void reset();
    bool operator==(const State&) const = default;

    bool bit(Operand operand) const { return bits[bit_index(operand)] != 0; }
    void set_input(int number, bool on) { bits[bit_index({Letter::X, number})] = on ? 1 : 0; }
    // A forced bit takes its value at once and keeps it whatever the program
    // writes (write_bit) until released; released, it keeps the value until
    // the program next writes it.
    void force(Operand operand, bool on);
    void release(Operand operand);
    bool is_forced(Operand operand) const { return forced[bit_index(operand)] != 0; }
    // With no bit forced the forcing rule leaves every value the program
    // writes as it is, so a scan may then store its bits plainly.
    bool any_forced() const { return forced_count_ != 0; }
    // The bit tables by address, for a loop that writes many bits: a store of
    // a byte may alias the vectors themselves, so through State every write
    // would load their addresses again.
    struct BitTable {
        std::uint8_t* bits;
        const std::uint8_t* forced;
        const std::uint8_t* forced_to;
        // Every write of the program to a bit goes through here.
        void write(int index, bool value) const {
            bits[index] = forced[index] != 0 ? forced_to[index] : (value ? 1 : 0);
        }
    };
    BitTable bit_table() { return {bits.data(), forced.data(), forced_to.data()}; }
    void write_bit(int index, bool value) { bit_table().write(index, value); }
    // Start of the next scan; scan k starts at k times the scan time.
    std::int64_t time_ms() const { return scans * scan_ms; }

    int scan_ms;
    std::int64_t scans = 0;               // scans run so far
    std::vector<std::uint8_t> bits;       // every operand's bit, by bit_index
    std::vector<std::uint8_t> forced;     // 1: the bit is forced, by bit_index
    std::vector<std::uint8_t> forced_to;  // a forced bit's value
    std::vector<std::int64_t> timer_ms;
    std::vector<std::int64_t> timer_start;  // start of the scan its coil became powered in
    std::vector<std::uint8_t> timer_running;
    std::vector<std::int32_t> count;
    std::vector<std::uint8_t> edges;  // the value each edge memory saw when last evaluated

  private:
    int forced_count_ = 0;  // bits forced now, kept by force, release and reset
};

}  // namespace sim
