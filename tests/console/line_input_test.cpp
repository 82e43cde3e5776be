// read_text_field: the one-line text field, fed key bytes through the scripted front end.
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/mouse_cursor.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/scripted.h"
#include "platform/surface.h"
#include "tests/console/screen_probe.h"

using namespace console;

namespace {

namespace scripted = platform::scripted;

constexpr int kBackground = CYAN;
constexpr int kFieldX = 100, kFieldY = 200;
constexpr int kPointerX = 400, kPointerY = 300;

bool all_of_colour(int left, int top, int right, int bottom, int colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (static_cast<int>(getpixel(x, y)) != colour) return false;
    return true;
}

bool any_of_colour(int left, int top, int right, int bottom, int colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (static_cast<int>(getpixel(x, y)) == colour) return true;
    return false;
}

// The rectangle a Backspace in character cell i repaints.
bool cell_is_white(int i) {
    const int left = kFieldX + 4 + 8 * i;
    return all_of_colour(left, kFieldY, left + 8, kFieldY + 16, WHITE);
}

bool cell_has_ink(int i) {
    const int left = kFieldX + 4 + 8 * i;
    return any_of_colour(left, kFieldY, left + 7, kFieldY + 16, BLACK);
}

class GetDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::surface_reset();
        screen_probe::fill_screen(kBackground);
        init_cursor();
    }

    // Runs read_text_field on the steps with the cursor shown at the pointer, as the
    // main loop leaves it.
    std::string type(std::vector<scripted::Step> steps, int max_chars = 19,
                     int pointer_x = kPointerX, int pointer_y = kPointerY) {
        scripted::set_script(std::move(steps));
        platform::mouse_feed_position(pointer_x, pointer_y);
        note_pointer_position();
        draw_cursor_at(noted_pointer().x, noted_pointer().y);
        std::memset(field_, '#', sizeof field_);
        read_text_field(kFieldX, kFieldY, field_, static_cast<std::int16_t>(max_chars));
        return field_;
    }

    char field_[40];
};

TEST_F(GetDataTest, AcceptedBytesMakeTheText) {
    struct Case {
        std::string keys;
        const char* text;
    };
    const Case cases[] = {
        {"x000\r", "X000"},
        {"m0\r", "M0"},
        {"M0\r", "M0"},  // upper case is taken as typed
        {"Motor\r", "MOTOR"},
        {"xY1z\r", "XY1Z"},
        {"\rab\r", "AB"},   // Enter in an empty field does nothing
        {"a\b\rb\r", "B"},  // nor in one emptied by Backspace
        {"ab\x1b", ""},
        {"12\b3\r", "13"},
        {"\b\b1\r", "1"},
        {"plan\r", "PLAN"},
        {"n\r", "N"},
        {"a b\r", "A B"},
        {"a.-,/;=[]\t\r", "A"},
        {"\xB1\xE1\xFF"
         "7\r",
         "7"},  // bytes from 0x80 up are never taken
        // Arrow keys up, down, left, right and F1: prefix and scan code both ignored.
        {std::string("\xE0H\xE0P\xE0K\xE0M\0;", 10) + "a\r", "A"},
        {std::string("\0"
                     "0\r",
                     3),
         "0"},  // Alt+B: its scan code is the digit 0
        // Capitals with cursor and function keys between them: Up (72 "H"),
        // Home (71 "G"), End (79 "O"), Insert (82 "R"), Delete (83 "S"),
        // Page Up (73 "I"), Page Down (81 "Q"), F7 (65 "A"), F8 (66 "B"),
        // F9 (67 "C"), F10 (68 "D"), Alt+X (45) and a keypad Up (0 then 72).
        {std::string("X\xE0H\xE0G0\xE0O\xE0R\xE0S\xE0I\xE0Q", 16) +
             std::string("\0A\0B\0C\0D\0-\0HY\r", 14),
         "X0Y"},
        {std::string("\0\0A\r", 4), "A"},  // a scan code 0 is no prefix for the next byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        setcolor(LIGHTMAGENTA);
        EXPECT_EQ(type({scripted::keys(c.keys)}), c.text);
        EXPECT_EQ(getcolor(), LIGHTMAGENTA) << "the drawing colour is restored";
        EXPECT_EQ(scripted::steps_left(), 0u);
        EXPECT_TRUE(platform::keyboard_empty());
    }
}

TEST_F(GetDataTest, AFullFieldEndsInputWithoutEnter) {
    EXPECT_EQ(type({scripted::keys("abcdefghijklmnopqrs")}), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(type({scripted::keys("abcd")}, 3), "ABC");
    EXPECT_FALSE(platform::keyboard_empty()) << "the key after the last character is not read";
}

TEST_F(GetDataTest, TheFieldIsClearedWhiteToEightPixelsAPlaceAndFour) {
    for (const int max_chars : {19, 3}) {
        SCOPED_TRACE(testing::Message() << "maxc " << max_chars);
        screen_probe::fill_screen(kBackground);
        type({scripted::keys("\x1b")}, max_chars);
        const int right = kFieldX + 8 * max_chars + 4, bottom = kFieldY + 16;
        EXPECT_TRUE(all_of_colour(kFieldX, kFieldY, right, bottom, WHITE));
        // The ring just outside is untouched.
        EXPECT_TRUE(all_of_colour(kFieldX - 1, kFieldY - 1, right + 1, kFieldY - 1, kBackground));
        EXPECT_TRUE(all_of_colour(kFieldX - 1, bottom + 1, right + 1, bottom + 1, kBackground));
        EXPECT_TRUE(all_of_colour(kFieldX - 1, kFieldY, kFieldX - 1, bottom, kBackground));
        EXPECT_TRUE(all_of_colour(right + 1, kFieldY, right + 1, bottom, kBackground));
    }
}

TEST_F(GetDataTest, CharactersAreEchoedInTheirCellsAndStayAfterEsc) {
    EXPECT_EQ(type({scripted::keys("ab\x1b")}), "");
    // The same letters drawn by hand on white elsewhere.
    setfillstyle(SOLID_FILL, WHITE);
    bar(300, 100, 330, 120);
    setcolor(BLACK);
    outtextxy(304, 106, "A");
    outtextxy(312, 106, "B");
    for (int y = 0; y <= 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(getpixel(kFieldX + 4 + x, kFieldY + y), getpixel(304 + x, 100 + y))
                << x << ", " << y;
    EXPECT_TRUE(cell_has_ink(0));
    EXPECT_TRUE(cell_has_ink(1));
}

TEST_F(GetDataTest, BackspaceRepaintsItsCellWhite) {
    type({scripted::keys("12"), scripted::call([] { EXPECT_TRUE(cell_has_ink(1)); }),
          scripted::keys("\b"), scripted::call([] { EXPECT_TRUE(cell_is_white(1)); }),
          scripted::keys("3\r")});
    EXPECT_STREQ(field_, "13");
    EXPECT_TRUE(cell_has_ink(1));

    // In an empty field it stays at the first cell and repaints that.
    type({scripted::call([] { putpixel(kFieldX + 6, kFieldY + 8, BLACK); }), scripted::keys("\b"),
          scripted::call([] { EXPECT_TRUE(cell_is_white(0)); }), scripted::keys("1\r")});
    EXPECT_STREQ(field_, "1");
    EXPECT_TRUE(cell_has_ink(0));
    EXPECT_FALSE(cell_has_ink(1));
}

TEST_F(GetDataTest, TheCursorIsHiddenDuringInputAndShownWhereThePointerIsAfter) {
    type({scripted::call([] {
              EXPECT_TRUE(
                  all_of_colour(kPointerX, kPointerY, kPointerX + 15, kPointerY + 15, kBackground));
          }),
          scripted::move(kPointerX + 40, kPointerY + 10), scripted::keys("a\r")});
    EXPECT_EQ(noted_pointer().x, kPointerX + 40);
    EXPECT_EQ(noted_pointer().y, kPointerY + 10);
    EXPECT_EQ(getpixel(kPointerX + 40, kPointerY + 10), BLACK);  // the arrow's tip
    EXPECT_EQ(getpixel(kPointerX + 41, kPointerY + 11), WHITE);
    EXPECT_TRUE(all_of_colour(kPointerX, kPointerY, kPointerX + 15, kPointerY + 15, kBackground));
}

TEST_F(GetDataTest, TheCursorOverTheFieldSavesTheFieldAsItNowLooks) {
    type({scripted::keys("ab\r")}, 19, kFieldX + 4, kFieldY + 2);
    erase_cursor();
    EXPECT_FALSE(any_of_colour(kFieldX, kFieldY, kFieldX + 156, kFieldY + 16, kBackground));
    EXPECT_TRUE(cell_has_ink(0));
}

}  // namespace
