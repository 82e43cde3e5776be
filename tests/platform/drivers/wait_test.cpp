// The wait accounting, seen through the scripted front end: a query that
// waits is one that makes the script apply its next step.
#include "platform/wait.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/scripted.h"
#include "tests/platform/drivers/driver_query.h"

namespace {

namespace scripted = platform::scripted;
using driver_query::status;
using platform::kQueriesBeforeWait;

// Queries the position until it changes; returns how many queries that took.
int queries_until_moved() {
    // This first query is counted too, which is why queries starts at 1.
    const driver_query::Status before = status();
    int queries = 1;
    do ++queries;
    while (status() == before);
    return queries;
}

TEST(Wait, QueriesBelowTheBoundAnswerAtOnceAndTheNextWaits) {
    scripted::set_script({scripted::move(7, 8)});
    for (int i = 0; i < kQueriesBeforeWait; ++i) status();
    EXPECT_EQ(scripted::steps_left(), 1u);
    // The query past the bound applies the step before it answers, so it already returns the new
    // position.
    EXPECT_EQ(status(), (driver_query::Status{0, 7, 8}));
    EXPECT_EQ(scripted::steps_left(), 0u);
}

TEST(Wait, TheQueryThatWaitedCountsAsTheFirstAfterTheInput) {
    scripted::set_script({scripted::move(1, 1), scripted::move(2, 2)});
    EXPECT_EQ(queries_until_moved(), kQueriesBeforeWait + 1);
    // The query that saw the first move is already one of the new count. With a bound of 3, the
    // first call would take 4 queries and the second 3.
    EXPECT_EQ(queries_until_moved(), kQueriesBeforeWait);
}

TEST(Wait, NewInputStartsTheCountAgain) {
    scripted::set_script({scripted::move(9, 9)});
    for (int i = 0; i < kQueriesBeforeWait; ++i) status();
    // Input fed directly starts the count again without using up a step, so another full round
    // fits before a wait.
    platform::mouse_feed_position(3, 4);
    for (int i = 0; i < kQueriesBeforeWait; ++i) EXPECT_EQ(status().x, 3);
    EXPECT_EQ(scripted::steps_left(), 1u);
}

TEST(Wait, AKeyReadStartsTheCountAgain) {
    scripted::set_script({scripted::move(6, 6)});
    platform::keyboard_push('a');
    platform::keyboard_push('b');
    for (int i = 0; i < kQueriesBeforeWait; ++i) status();
    EXPECT_EQ(getch(), 'a');
    // A full round fits again after each key read. Had reading 'a' not restarted the count, this
    // loop would have applied the move.
    for (int i = 0; i < kQueriesBeforeWait; ++i) status();
    EXPECT_EQ(scripted::steps_left(), 1u) << "no query slept while 'b' waited";
    EXPECT_EQ(getch(), 'b');
    for (int i = 0; i < kQueriesBeforeWait; ++i) status();
    EXPECT_EQ(scripted::steps_left(), 1u);
    // One query past the bound, with the buffer now empty, finally waits.
    status();
    EXPECT_EQ(scripted::steps_left(), 0u);
}

TEST(Wait, EveryDriverFunctionIsAQuery) {
    scripted::set_script({scripted::move(5, 5)});
    // Mixes functions 5 and 6 and both buttons, as they all share one count. Function 42 then goes
    // one past the bound and waits as well.
    for (int i = 0; i < kQueriesBeforeWait; ++i) driver_query::call(i % 2 ? 5 : 6, i % 3 == 0);
    EXPECT_EQ(scripted::steps_left(), 1u);
    driver_query::call(42);
    EXPECT_EQ(scripted::steps_left(), 0u);
}

TEST(Wait, InputIsNotedOnlyWhenSomethingChanged) {
    scripted::set_script({});
    platform::mouse_feed_position(10, 10);
    platform::mouse_feed_button(0, true);
    const std::uint64_t before = platform::inputs_noted();
    platform::mouse_feed_position(10, 10);
    platform::mouse_feed_position(-1, 10000);  // clamped to (0, 479): a change
    // The comparison uses the clamped position, so feeding (0, 479) after (-1, 10000) changes
    // nothing.
    platform::mouse_feed_position(0, 479);
    platform::mouse_feed_button(0, true);
    platform::mouse_feed_button(2, true);
    platform::keyboard_push('a');
    // The two inputs noted are the clamped move and the key. The repeated position, the button
    // already down and button 2 do not count.
    EXPECT_EQ(platform::inputs_noted(), before + 2);
}

TEST(Wait, KeyboardReadWithNothingBufferedWaitsAtOnce) {
    scripted::set_script({scripted::keys("q"), scripted::keys("r")});
    // A key read does not use the query bound: the first getch applies one step at once and leaves
    // the second pending.
    EXPECT_EQ(getch(), 'q');
    EXPECT_EQ(scripted::steps_left(), 1u);
}

TEST(Wait, KeyboardReadWithABufferedByteDoesNotWait) {
    scripted::set_script({scripted::keys("r")});
    platform::keyboard_push('p');
    EXPECT_EQ(getch(), 'p');
    EXPECT_EQ(scripted::steps_left(), 1u);
}

TEST(Wait, KeyboardReadWaitsThroughMouseStepsUntilAByteArrives) {
    scripted::set_script({scripted::move(4, 4), scripted::press_button(), scripted::keys("k")});
    // Each wait applies one step and getch waits again while no byte is there. The mouse steps
    // passed on the way keep their effect.
    EXPECT_EQ(getch(), 'k');
    EXPECT_EQ(status(), (driver_query::Status{1, 4, 4}));
}

}  // namespace
