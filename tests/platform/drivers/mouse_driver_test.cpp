/*
 * Feeds positions and button changes into the mouse driver and reads them back through its
 * interrupt calls: 3 for the status, 5 for presses and 6 for releases. The status shows the
 * present state, while the two counters add up events until they are read. All of this is global
 * state, so the fixture sets an empty script before each test, which puts the pointer at the
 * origin with no button down and the counters at zero.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include "platform/scripted.h"
#include "tests/platform/drivers/driver_query.h"

namespace {

using driver_query::presses;
using driver_query::releases;
using driver_query::status;
using driver_query::Status;
using platform::mouse_feed_button;
using platform::mouse_feed_position;

class MouseDriver : public testing::Test {
  protected:
    void SetUp() override { platform::scripted::set_script({}); }
};

TEST_F(MouseDriver, StatusGivesButtonsDownAndPosition) {
    EXPECT_EQ(status(), (Status{0, 0, 0}));
    mouse_feed_position(100, 200);
    mouse_feed_button(0, true);
    // Button 0 is bit 0 and button 1 is bit 1 of the status, so both down give 1 + 2 = 3.
    EXPECT_EQ(status(), (Status{1, 100, 200}));
    mouse_feed_button(1, true);
    EXPECT_EQ(status(), (Status{3, 100, 200}));
    mouse_feed_button(0, false);
    EXPECT_EQ(status(), (Status{2, 100, 200}));
}

TEST_F(MouseDriver, PositionsAreClampedIntoTheSurface) {
    struct Case {
        int x, y, want_x, want_y;
    };
    // The surface is 640 by 480, so the largest position is (639, 479). Each axis is limited by
    // itself: (700, 10) becomes (639, 10).
    for (const Case c : {Case{-5, -7, 0, 0}, Case{640, 480, 639, 479}, Case{700, 10, 639, 10},
                         Case{3, 100000, 3, 479}, Case{639, 0, 639, 0}}) {
        mouse_feed_position(c.x, c.y);
        EXPECT_EQ(status(), (Status{0, c.want_x, c.want_y})) << c.x << "," << c.y;
    }
}

TEST_F(MouseDriver, CountersCountUntilReadThenStartAgain) {
    for (int i = 0; i < 2; ++i) {
        mouse_feed_button(0, true);
        mouse_feed_button(0, false);
    }
    EXPECT_EQ(presses(0), 2);
    // Reading a counter sets it back to zero. The releases read next are still 2, as reading the
    // presses leaves them alone.
    EXPECT_EQ(presses(0), 0);
    EXPECT_EQ(releases(0), 2);
    EXPECT_EQ(releases(0), 0);
}

TEST_F(MouseDriver, PressAndReleaseAreCountedApart) {
    mouse_feed_button(0, true);
    EXPECT_EQ(releases(0), 0);
    EXPECT_EQ(presses(0), 1);
    mouse_feed_button(0, false);
    EXPECT_EQ(presses(0), 0);
    EXPECT_EQ(releases(0), 1);
}

TEST_F(MouseDriver, EachButtonHasItsOwnCounters) {
    mouse_feed_button(1, true);
    mouse_feed_button(1, false);
    mouse_feed_button(0, true);
    EXPECT_EQ(presses(1), 1);
    EXPECT_EQ(releases(1), 1);
    EXPECT_EQ(releases(0), 0);
    EXPECT_EQ(presses(0), 1);
}

// Only a change of state counts: the second press of button 0 and the release of button 1, which
// was not down, add nothing.
TEST_F(MouseDriver, ButtonAlreadyDownIsNoNewPress) {
    mouse_feed_button(0, true);
    mouse_feed_button(0, true);
    mouse_feed_button(1, false);
    EXPECT_EQ(presses(0), 1);
    EXPECT_EQ(releases(1), 0);
}

// Just buttons 0 and 1 are tracked. Other numbers have no effect when fed and give 0 when asked
// for, including negative ones.
TEST_F(MouseDriver, OtherButtonsAreNotReported) {
    mouse_feed_button(2, true);
    mouse_feed_button(-1, true);
    EXPECT_EQ(status().buttons, 0);
    EXPECT_EQ(presses(2), 0);
    EXPECT_EQ(releases(-1), 0);
}

TEST_F(MouseDriver, ResetForgetsPositionButtonsAndCounts) {
    mouse_feed_position(50, 60);
    mouse_feed_button(0, true);
    mouse_feed_button(1, true);
    // Leaves button 1 with a press and a release counted and button 0 still down, so the reset has
    // every kind of state to forget.
    mouse_feed_button(1, false);
    platform::mouse_reset();
    EXPECT_EQ(status(), (Status{0, 0, 0}));
    for (const int button : {0, 1}) {
        EXPECT_EQ(presses(button), 0);
        EXPECT_EQ(releases(button), 0);
    }
}

}  // namespace
