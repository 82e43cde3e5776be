// The front-end table: every platform call goes to the front end installed
// last, and a close request runs the editor's handler or ends the program.
#include "platform/front_end.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/scripted.h"

namespace {

// The two -1 values stand for "not called yet"; the tests pass other numbers.
struct Calls {
    int opens = 0, closes = 0, waits = 0, ends = 0, last_status = -1;
    std::int64_t wake_time = -1;
};
// Kept at namespace scope because the lambdas in the table below have no captures.
Calls calls;

// Thrown in place of really ending the program, so the test process lives on.
struct Ended {};

const platform::FrontEnd kRecording{
    [] {
        // Reports that opening failed, which initgraph turns into grNotDetected.
        ++calls.opens;
        return false;
    },
    [] { ++calls.closes; },
    [] {
        // The wait has to supply a byte, since getch goes on waiting while the buffer is empty.
        ++calls.waits;
        platform::keyboard_push('k');
    },
    [](int status) {
        ++calls.ends;
        calls.last_status = status;
        throw Ended{};
    },
    []() -> std::int64_t { return 1234; },
    [](std::int64_t ms) { calls.wake_time = ms; },
};

class FrontEndTable : public testing::Test {
  protected:
    void SetUp() override {
        calls = Calls{};
        platform::keyboard_reset();
        platform::install_front_end(kRecording);
    }
    // The close handler and the front end are global, so both are put back for the tests that
    // follow.
    void TearDown() override {
        platform::set_close_handler(nullptr);
        platform::install_front_end(platform::scripted::kFrontEnd);
    }
};

TEST_F(FrontEndTable, GraphicsAndKeyboardGoToTheInstalledFrontEnd) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_EQ(getch(), 'k');
    closegraph();
    EXPECT_EQ(calls.opens, 1);
    EXPECT_EQ(calls.waits, 1);
    EXPECT_EQ(calls.closes, 1);

    // Swapping the table takes effect on the next call: the scripted front end opens successfully
    // and the recorded count stays at 1.
    platform::install_front_end(platform::scripted::kFrontEnd);
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(calls.opens, 1);
}

TEST_F(FrontEndTable, TheClockAndTheWakeTimeAreTheInstalledFrontEnds) {
    EXPECT_EQ(platform::clock_ms(), 1234);
    platform::wake_at(1300);
    EXPECT_EQ(calls.wake_time, 1300);
}

TEST_F(FrontEndTable, EndingTheProgramCarriesItsStatus) {
    EXPECT_THROW(platform::end_program(4), Ended);
    EXPECT_EQ(calls.ends, 1);
    EXPECT_EQ(calls.last_status, 4);
}

TEST_F(FrontEndTable, ACloseRequestWithoutHandlerClosesGraphicsAndEnds) {
    EXPECT_THROW(platform::close_requested(), Ended);
    // Ending throws, so a recorded close proves that graphics was closed before the program was
    // ended.
    EXPECT_EQ(calls.closes, 1);
    EXPECT_EQ(calls.last_status, 0);
}

int handled = 0;

TEST_F(FrontEndTable, ACloseRequestRunsTheHandlerTheEditorSet) {
    handled = 0;
    platform::set_close_handler([] { ++handled; });
    platform::close_requested();
    EXPECT_EQ(handled, 1);
    // With a handler set, closing and ending are left to it, and neither entry of the table is
    // called.
    EXPECT_EQ(calls.closes, 0);
    EXPECT_EQ(calls.ends, 0);
}

}  // namespace
