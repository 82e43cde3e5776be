// Splitting typed operand text and validating operand names.
#pragma once

namespace il {

// The controller's operands: each letter numbers them 0..count-1, in this
// order (X Y M S T C).
struct OperandRange {
    char letter;
    int count;
};
inline constexpr OperandRange kOperandRanges[] = {
    {'X', 378}, {'Y', 378}, {'M', 8256}, {'S', 1000}, {'T', 256}, {'C', 256},
};

// Splits `str` at its first blank into `name` and `parameter` (caller buffers of
// 20 bytes); an empty `str` leaves both unchanged.
void split_operand(const char* str, char* name, char* parameter);
// 1 when every character after the first is a decimal digit, their value then
// stored in *number (saturating, so a long digit run still compares as large).
int operand_number(const char* str, int* number);
// 1 when `string` is an acceptable operand name (X, Y 0..377; M 0..8255;
// S 0..999; T, C 0..255), 0 otherwise.
int is_operand_name(const char* string);

}  // namespace il
