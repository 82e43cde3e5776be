// Operands of the simulated controller: one bit each, timers and counters a
// value too. Every operand has a place in one flat bit table, letters in the
// order X Y M S T C.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "il/operand_text.h"

namespace sim {

enum class Letter : std::uint8_t { X, Y, M, S, T, C };

struct Operand {
    Letter letter;
    int number;
    bool operator==(const Operand&) const = default;
};

// The operand named by `text` as the parameter dialog accepts it: X1, X01 and
// X001 are one operand, a letter alone is number 0; nothing when the name is
// refused (wrong letter, not digits, out of range).
std::optional<Operand> parse_operand(const char* text);
// The shortest name: letter and decimal number without leading zeros.
std::string operand_name(Operand operand);

constexpr int kLetterCount = static_cast<int>(std::size(il::kOperandRanges));
constexpr int kTimerCount = il::kOperandRanges[static_cast<int>(Letter::T)].count;
constexpr int kCounterCount = il::kOperandRanges[static_cast<int>(Letter::C)].count;

// The first place of a letter's operands in the bit table.
constexpr int first_bit(int letter) {
    int first = 0;
    for (int l = 0; l < letter; ++l) first += il::kOperandRanges[l].count;
    return first;
}
constexpr int kBitCount = first_bit(kLetterCount);

// Places in the bit table.
int bit_index(Operand operand);
Operand operand_at(int bit_index);

}  // namespace sim
