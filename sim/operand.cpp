/*
 * Converts between operand names, letter and number pairs, and places in a flat bit table where
 * the letters' ranges follow one another in kOperandRanges order.
 */
#include "sim/operand.h"

#include "il/operand_text.h"

namespace sim {

namespace {

// Indexed by Letter; the ranges are those the parameter dialog accepts.
constexpr const il::OperandRange* kLetters = il::kOperandRanges;

}  // namespace

std::optional<Operand> parse_operand(const char* text) {
    int number = 0;
    if (il::is_operand_name(text) != 1 || il::operand_number(text, &number) != 1)
        return std::nullopt;
    for (int l = 0; l < kLetterCount; ++l) {
        if (kLetters[l].letter == text[0]) return Operand{static_cast<Letter>(l), number};
    }
    return std::nullopt;
}

std::string operand_name(Operand operand) {
    return kLetters[static_cast<int>(operand.letter)].letter + std::to_string(operand.number);
}

int bit_index(Operand operand) {
    return first_bit(static_cast<int>(operand.letter)) + operand.number;
}

Operand operand_at(int bit_index) {
    // Takes off whole letter ranges until what remains is a number within one. The index must lie
    // in 0 to kBitCount - 1, as nothing else stops the loop.
    int letter = 0;
    while (bit_index >= kLetters[letter].count) bit_index -= kLetters[letter++].count;
    return {static_cast<Letter>(letter), bit_index};
}

}  // namespace sim
