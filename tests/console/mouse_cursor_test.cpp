// The software arrow cursor and the polling primitives, driven through the
// scripted front end.
#include "console/mouse_cursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/scripted.h"
#include "platform/surface.h"
#include "platform/wait.h"
#include "tests/console/screen_probe.h"

using namespace console;

namespace {

namespace scripted = platform::scripted;

// B black, W white, . left alone; the hot spot is the top-left pixel.
const char* const kArrow[16] = {
    "BB..............", "BW..............", "BWWB............", "BWWWB...........",
    "BWWWWB..........", "BWWWWWB.........", "BWWWWWWB........", "BWWWWWWWB.......",
    "BWWWWWWWWB......", "BWWWWWWB........", "BWWWWWB.........", "BWB.BWWB........",
    "BB..BWWB........", ".....BWWB.......", ".....BWWB.......", "......BWWB......",
};

// The screen `before` with the arrow drawn at (x, y), clipped to the surface.
std::vector<std::uint8_t> with_arrow(std::vector<std::uint8_t> before, int x, int y) {
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            const int px = x + j, py = y + i;
            if (px >= platform::kWidth || py >= platform::kHeight || kArrow[i][j] == '.') continue;
            before[py * platform::kWidth + px] = kArrow[i][j] == 'B' ? BLACK : WHITE;
        }
    return before;
}

class MouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::surface_reset();
        scripted::set_script({});
        init_cursor();
    }
};

TEST_F(MouseTest, ArrowIsDrawnAsItsPictureWithTheNotchLeftAlone) {
    screen_probe::fill_pattern();
    const std::vector<std::uint8_t> before = test_support::surface_snapshot();
    draw_cursor_at(100, 200);
    EXPECT_EQ(test_support::surface_snapshot(), with_arrow(before, 100, 200));
    // The notch: row 1, column 2 would be black by the masks alone.
    EXPECT_EQ(arrow_code(1, 2), 4) << "the notch, which the masks alone would draw black";
    EXPECT_EQ(getpixel(102, 201), before[201 * platform::kWidth + 102]);
}

// Black where both masks are 0, white where the cursor mask is 1,
// transparent where the screen mask is 1, and the notch at the tip.
TEST_F(MouseTest, DrawingCodesFollowTheMaskBits) {
    struct Case {
        int row, column, code;
    };
    const Case cases[] = {
        {0, 0, 1},   // black
        {1, 1, 2},   // white
        {0, 2, 3},   // transparent
        {1, 2, 4},   // the notch
        {11, 3, 3},  // the gap between the arrow's tail and its stem
        {15, 15, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(arrow_code(c.row, c.column), c.code);
    }
}

TEST_F(MouseTest, OffPutsBackTheSavedPixelsOfOpaqueCursorPixelsOnly) {
    screen_probe::fill_pattern();
    const std::vector<std::uint8_t> before = test_support::surface_snapshot();
    draw_cursor_at(300, 100);
    // Something drawn under a transparent cursor pixel survives the restore.
    putpixel(310, 100, LIGHTRED);
    erase_cursor();
    std::vector<std::uint8_t> expected = before;
    expected[100 * platform::kWidth + 310] = LIGHTRED;
    EXPECT_EQ(test_support::surface_snapshot(), expected);
}

// Whatever the pointer does between drawing the arrow and taking it off, and
// however often either is asked for, the pixels go back where they were
// taken: the screen is as it was, with no arrow left anywhere.
TEST_F(MouseTest, TheArrowComesOffWhereItWasDrawnWhateverThePointerDid) {
    const struct {
        const char* name;
        void (*between)();
        void (*take_off)();
    } cases[] = {
        {"moved, then hidden", [] { platform::mouse_feed_position(400, 300); }, hide_cursor},
        {"moved and noted, then erased",
         [] {
             platform::mouse_feed_position(400, 300);
             note_pointer_position();
         },
         erase_cursor},
        {"drawn again elsewhere", [] { draw_cursor_at(105, 203); }, erase_cursor},
        {"drawn again in place", [] { draw_cursor_at(100, 200); }, erase_cursor},
        {"shown after a move",
         [] {
             platform::mouse_feed_position(90, 190);
             show_cursor();
         },
         hide_cursor},
        {"erased twice", erase_cursor, erase_cursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::mouse_feed_position(100, 200);
        note_pointer_position();
        screen_probe::fill_pattern();
        const std::vector<std::uint8_t> before = test_support::surface_snapshot();
        draw_cursor_at(100, 200);
        c.between();
        c.take_off();
        EXPECT_EQ(test_support::surface_snapshot(), before);
    }
}

TEST_F(MouseTest, CursorIsClippedAtTheRightAndBottomEdges) {
    for (const auto& [x, y] : {std::pair{630, 200}, std::pair{300, 470}, std::pair{639, 479}}) {
        SCOPED_TRACE(testing::Message() << "cursor at " << x << ", " << y);
        screen_probe::fill_pattern();
        const std::vector<std::uint8_t> before = test_support::surface_snapshot();
        draw_cursor_at(x, y);
        EXPECT_EQ(test_support::surface_snapshot(), with_arrow(before, x, y));
        erase_cursor();
        EXPECT_EQ(test_support::surface_snapshot(), before);
    }
}

TEST_F(MouseTest, DriverWrappersReturnTheRegistersAsTheyCome) {
    platform::mouse_feed_position(123, 45);
    platform::mouse_feed_button(0, true);
    platform::mouse_feed_button(1, true);
    EXPECT_EQ(left_button_down(), 1);
    EXPECT_EQ(right_button_down(), 2);
    std::int16_t x = 0, y = 0;
    read_pointer(&x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(noted_pointer().x, 0) << "MouseGetxy leaves MouseX alone";
    note_pointer_position();
    EXPECT_EQ(noted_pointer().x, 123);
    EXPECT_EQ(noted_pointer().y, 45);
    platform::mouse_feed_button(0, false);
    platform::mouse_feed_button(0, true);
    EXPECT_EQ(take_presses(0), 2);
    EXPECT_EQ(take_presses(0), 0) << "reading clears the counter";
    EXPECT_EQ(take_releases(0), 1);
    EXPECT_EQ(take_presses(1), 1);
    EXPECT_EQ(take_releases(1), 0);
}

TEST_F(MouseTest, APressAndItsReleaseCountedTogetherAreOneClick) {
    platform::mouse_feed_button(0, true);
    platform::mouse_feed_button(0, false);
    EXPECT_EQ(take_click(0), 1);
    EXPECT_EQ(take_click(0), 0);
    EXPECT_EQ(take_releases(0), 0) << "the release was taken with the press";
}

TEST_F(MouseTest, AReleaseAloneIsNoClick) {
    platform::mouse_feed_button(0, true);
    EXPECT_EQ(take_click(0), 1);
    platform::mouse_feed_button(0, false);
    EXPECT_EQ(take_click(0), 0);
    EXPECT_EQ(take_releases(0), 0) << "the release was taken and dropped";
}

TEST_F(MouseTest, OneClickGivesOneOnItsPressOnly) {
    scripted::set_script(scripted::click(50, 60));
    EXPECT_EQ(wait_for_mouse_event(), 0) << "the move comes first";
    EXPECT_EQ(noted_pointer().x, 50);
    EXPECT_EQ(noted_pointer().y, 60);
    EXPECT_EQ(wait_for_mouse_event(), 1);
    // The release is no event: with no button and no movement the call does
    // not come back before the script ends.
    EXPECT_THROW(wait_for_mouse_event(), scripted::ScriptEnded);
}

TEST_F(MouseTest, AKeptClickIsTheNextCallsClick) {
    scripted::set_script(scripted::click(50, 60));
    EXPECT_EQ(wait_for_mouse_event(), 0);
    EXPECT_EQ(wait_for_mouse_event(), 1);
    keep_click();
    EXPECT_EQ(wait_for_mouse_event(), 1) << "a kept click is the next read's";
    EXPECT_THROW(wait_for_mouse_event(), scripted::ScriptEnded) << "and taken once";
}

TEST_F(MouseTest, AKeyEndsTheWaitOfMouseOrKeyStatusAndStaysBuffered) {
    // The key arrives only once the call has run out of things to look at
    // and waits: the wait must wake on it.
    scripted::set_script({scripted::keys("a")});
    EXPECT_EQ(wait_for_mouse_or_key(), kKeyWaiting);
    EXPECT_FALSE(platform::keyboard_empty());
    EXPECT_EQ(wait_for_mouse_or_key(), kKeyWaiting) << "until it is read";
}

TEST_F(MouseTest, WhileAKeyIsBufferedMouseOrKeyStatusNeverWaits) {
    // With no steps left, any wait would end the script.
    platform::keyboard_push('a');
    for (int call = 0; call < 2 * platform::kQueriesBeforeWait; ++call)
        ASSERT_EQ(wait_for_mouse_or_key(), kKeyWaiting);
}

TEST_F(MouseTest, HeldRightButtonGivesTwoAtOnceEveryTime) {
    scripted::set_script({scripted::press_button(1)});
    for (int call = 0; call < 3; ++call) EXPECT_EQ(wait_for_mouse_event(), 2);
    EXPECT_EQ(scripted::steps_left(), 0u);
}

TEST_F(MouseTest, BothButtonsDownGiveThreeAheadOfACountedPress) {
    platform::mouse_feed_button(0, true);
    platform::mouse_feed_button(1, true);
    EXPECT_EQ(wait_for_mouse_event(), 3);
    EXPECT_EQ(wait_for_mouse_event(), 3);
    EXPECT_EQ(take_presses(0), 1) << "the left press is still counted";
}

TEST_F(MouseTest, HeldLeftButtonHasNoCodeOfItsOwn) {
    scripted::set_script({scripted::press_button(0)});
    EXPECT_EQ(wait_for_mouse_event(), 1);
    EXPECT_THROW(wait_for_mouse_event(), scripted::ScriptEnded);
}

TEST_F(MouseTest, MoveTogetherWithAButtonEventMovesTheCursorAndGivesTheCode) {
    screen_probe::fill_pattern();
    const std::vector<std::uint8_t> before = test_support::surface_snapshot();
    draw_cursor_at(0, 0);
    // Both arrive before the first poll.
    platform::mouse_feed_position(200, 100);
    platform::mouse_feed_button(0, true);
    EXPECT_EQ(wait_for_mouse_event(), 1);
    EXPECT_EQ(noted_pointer().x, 200);
    EXPECT_EQ(noted_pointer().y, 100);
    EXPECT_EQ(test_support::surface_snapshot(), with_arrow(before, 200, 100));
}

TEST_F(MouseTest, MouseonIsAStrictInsideTest) {
    struct Case {
        int x, y, inside;
    };
    const Case cases[] = {
        {11, 28, 1}, {39, 36, 1}, {10, 30, 0}, {40, 30, 0},
        {20, 27, 0}, {20, 37, 0}, {10, 37, 0}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        platform::mouse_feed_position(c.x, c.y);
        EXPECT_EQ(pointer_inside(10, 40, 27, 37), c.inside) << "pointer at " << c.x << ", " << c.y;
    }
    EXPECT_EQ(noted_pointer().x, 0) << "mouseon leaves MouseX alone";
    EXPECT_EQ(noted_pointer().y, 0);
}

}  // namespace
