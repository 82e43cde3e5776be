/*
 * Checks that getch hands out pushed and scripted bytes one at a time in their order, starting
 * from the empty buffer that setting a script leaves.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted.h"

namespace {

namespace scripted = platform::scripted;

TEST(Keyboard, BytesComeOutInTheOrderTheyWentIn) {
    scripted::set_script({});
    for (const int byte : {int{'x'}, int{'1'}, 13})
        platform::keyboard_push(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(getch(), '1');
    EXPECT_EQ(getch(), 13);
    EXPECT_TRUE(platform::keyboard_empty());
}

// The explicit length of 7 keeps the zero bytes, at which a plain C string would end.
TEST(Keyboard, SpecialKeysAreTwoSuccessiveBytes) {
    // Up arrow (0xE0, 72), F1 (0, 59), Alt+B (0, 48), then a high byte read as unsigned.
    scripted::set_script({scripted::keys(std::string("\xE0\x48\0\x3B\0\x30\xB5", 7))});
    std::vector<int> got;
    for (int i = 0; i < 7; ++i) got.push_back(getch());
    EXPECT_EQ(got, (std::vector<int>{0xE0, 72, 0, 59, 0, 48, 0xB5}));
}

TEST(Keyboard, ResetEmptiesTheBuffer) {
    scripted::set_script({});
    platform::keyboard_push('a');
    EXPECT_FALSE(platform::keyboard_empty());
    platform::keyboard_reset();
    EXPECT_TRUE(platform::keyboard_empty());
    // With the buffer and the script both empty, the wait inside getch finds no step and throws.
    EXPECT_THROW(getch(), scripted::ScriptEnded);
}

}  // namespace
