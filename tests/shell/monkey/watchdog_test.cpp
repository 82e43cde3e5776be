// The watchdog of the monkey and the fuzzing sessions ends a run that stops
// answering, says so, and leaves alone a run that keeps answering.
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(WatchdogDeathTest, EndsARunThatStopsAnsweringAndReportsAHang) {
    EXPECT_EXIT(
        {
            scenario::Watchdog dog("stuck run", 200ms);
            dog.alive(3);
            std::this_thread::sleep_for(20s);  // a handler that never comes back
            std::exit(0);
        },
        ::testing::ExitedWithCode(scenario::kHangStatus),
        "hang: stuck run: no answer for 0\\.[2-9] s after step 3");
}

TEST(WatchdogDeathTest, LeavesARunThatKeepsAnswering) {
    EXPECT_EXIT(
        {
            scenario::Watchdog dog("busy run", 200ms);
            for (int step = 1; step <= 20; ++step) {  // five times the limit in all
                std::this_thread::sleep_for(50ms);
                dog.alive(step);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
