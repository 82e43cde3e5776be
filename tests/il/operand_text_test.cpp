// Splitting typed operand text and validating operand names.
#include "il/operand_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace il;

namespace {

// The first blank is consumed and ends the name, and all that follows it goes to the parameter as
// it stands, further blanks included. So "T5  K100" gives "T5" and " K100", and "T5 K1 K2" gives
// "T5" and "K1 K2".
TEST(Fenli, SplitsAtTheFirstBlank) {
    struct Case {
        const char* text;
        const char* name;
        const char* parameter;
    };
    const Case cases[] = {
        {"X001", "X001", ""},
        {"T5 K100", "T5", "K100"},
        {"X0 ", "X0", ""},
        {"T5  K100", "T5", " K100"},
        {"T5 K1 K2", "T5", "K1 K2"},
        {" K5", "", "K5"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both buffers start as "old", so an empty part has to be written as an empty string: for
        // "X001" the parameter must change from "old" to "".
        char name[20] = "old", parameter[20] = "old";
        split_operand(c.text, name, parameter);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(parameter, c.parameter);
    }
}

TEST(Fenli, EmptyTextLeavesBothUnchanged) {
    // Wholly empty text is the one case that writes neither part. " K5" differs: its name is empty
    // too, but is stored.
    char name[20] = "N", parameter[20] = "P";
    split_operand("", name, parameter);
    EXPECT_STREQ(name, "N");
    EXPECT_STREQ(parameter, "P");
}

// Longer text than the dialog delivers never writes past the 20-byte parts.
TEST(Fenli, OverlongPartsAreCutToTheirBuffers) {
    const std::string long_name(30, 'A');
    const std::string text = long_name + " " + std::string(30, 'B');
    // One byte more than a part holds. The '#' at index 20 is a guard: 30 letters are cut to 19,
    // the terminating zero takes index 19, and the guard must survive.
    char name[21], parameter[21];
    name[20] = parameter[20] = '#';
    split_operand(text.c_str(), name, parameter);
    EXPECT_EQ(std::string(name), std::string(19, 'A'));
    EXPECT_EQ(std::string(parameter), std::string(19, 'B'));
    EXPECT_EQ(name[20], '#');
    EXPECT_EQ(parameter[20], '#');
}

// The first character is skipped unread and the rest must be decimal digits. No digits at all
// count as 0, and a number too large for an int stops at INT_MAX and still succeeds.
TEST(Fencan, ReadsTheDigitsAfterTheFirstCharacter) {
    struct Case {
        const char* text;
        int result;
        int value;  // -1: nothing stored
    };
    const Case cases[] = {
        {"X0009", 1, 9},
        {"T", 1, 0},
        {"M8255", 1, 8255},
        {"X0A", 0, -1},
        {"X-1", 0, -1},
        {"X 1", 0, -1},
        {"X99999999999999999999", 1, INT_MAX},
        {"", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No digits can produce -1, so finding it afterwards shows that a refused text stored
        // nothing, even "X0A", whose first digit is good.
        int value = -1;
        EXPECT_EQ(operand_number(c.text, &value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

// The limits are inclusive and decimal: Y89 passes, so 8 and 9 are ordinary digits. Leading zeros
// do not count, and a bare letter passes as number 0.
TEST(Checkin, OperandRanges) {
    struct Case {
        const char* name;
        int accepted;
    };
    const Case cases[] = {
        {"X377", 1},
        {"Y377", 1},
        {"M8255", 1},
        {"S999", 1},
        {"T255", 1},
        {"C255", 1},
        {"X378", 0},
        {"Y378", 0},
        {"M8256", 0},
        {"S1000", 0},
        {"T256", 0},
        {"C256", 0},
        {"X", 1},
        {"T", 1},
        {"X0009", 1},
        {"X001", 1},
        {"X1", 1},
        {"Y89", 1},
        {"X0A", 0},
        {"X-1", 0},
        {"x1", 0},
        {"D0", 0},
        {"K1", 0},
        {"", 0},
        {"X0000000000000099999", 0},
        {"M00000000000000000008255", 1},
        {"S4294967296", 0},  // would wrap to 0 in 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_operand_name(c.name), c.accepted);
    }
}

}  // namespace
