// Splitting typed operand text and validating operand names.
#include "il/operand_text.h"

#include <climits>
#include <cstring>

namespace il {

namespace {

// The callers' buffers for a name and a parameter hold 20 bytes.
constexpr std::size_t kPartBytes = 20;

// Copies at most `count` characters of `from` (and never more than a part
// holds), then terminates.
void copy_part(char* to, const char* from, std::size_t count) {
    if (count > kPartBytes - 1) count = kPartBytes - 1;
    std::memcpy(to, from, count);
    to[count] = '\0';
}

}  // namespace

void split_operand(const char* str, char* name, char* parameter) {
    const std::size_t length = std::strlen(str);
    if (length == 0) return;
    const std::size_t n = std::strcspn(str, " ");
    copy_part(name, str, n);
    if (n + 1 < length) {
        copy_part(parameter, str + n + 1, length - n - 1);
    } else {
        parameter[0] = '\0';
    }
}

int operand_number(const char* str, int* number) {
    const char* digits = str[0] == '\0' ? str : str + 1;
    int value = 0;
    for (const char* c = digits; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return 0;
        const int digit = *c - '0';
        // Saturates: a long run of digits stays a large number, never wraps.
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    *number = value;
    return 1;
}

int is_operand_name(const char* string) {
    int number = 0;
    if (!operand_number(string, &number)) return 0;
    for (const OperandRange& range : kOperandRanges) {
        if (string[0] == range.letter) return number < range.count ? 1 : 0;
    }
    return 0;
}

}  // namespace il
