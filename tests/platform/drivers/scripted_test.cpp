/*
 * Checks the front end that plays a list of steps in place of a user. Queries are answered from
 * the present state until one has to wait; that wait applies the next step, and with none left it
 * throws ScriptEnded. Script, mouse, keyboard and surface are global, so the tests that play steps
 * set a script first and the picture tests reset the surface. The picture tests write the surface
 * as a PNG and read it back with libpng.
 */
#include "platform/scripted.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/surface.h"
#include "platform/wait.h"
#include "tests/platform/drivers/driver_query.h"
#include "tests/support/temp_folder.h"

namespace {

namespace scripted = platform::scripted;
using driver_query::presses;
using driver_query::releases;
using driver_query::status;
using driver_query::Status;

// Polls as the program's loops do, through one driver function, until its answer changes.
template <typename Query>
auto poll_until_changed(Query query) {
    // The loop has no bound of its own: it ends when a step changes the answer or when the query
    // throws because the script ran out.
    const auto before = query();
    for (;;) {
        const auto now = query();
        if (!(now == before)) return now;
    }
}

TEST(Scripted, StepsAreAppliedInOrderOneAtEachWait) {
    scripted::set_script(
        {scripted::move(10, 20), scripted::press_button(1), scripted::release_button(1)});
    EXPECT_EQ(poll_until_changed(status), (Status{0, 10, 20}));
    EXPECT_EQ(scripted::steps_left(), 2u);
    EXPECT_EQ(poll_until_changed(status), (Status{2, 10, 20}));
    EXPECT_EQ(scripted::steps_left(), 1u);
    EXPECT_EQ(poll_until_changed(status), (Status{0, 10, 20}));
    // No step is left to change the status, so only the exception ends this poll.
    EXPECT_THROW(poll_until_changed(status), scripted::ScriptEnded);
}

TEST(Scripted, ClickReachesTheProgramAsAPressAndThenARelease) {
    scripted::set_script(scripted::click(30, 40));
    EXPECT_EQ(poll_until_changed(status), (Status{0, 30, 40}));
    // The press is counted and the button is down; the release has not happened yet.
    EXPECT_EQ(poll_until_changed([] { return presses(0); }), 1);
    // A click is played as three steps, move, press and release, each in a wait of its own. That
    // lets the program see the button down in between.
    EXPECT_EQ(releases(0), 0);
    EXPECT_EQ(status().buttons, 1);
    EXPECT_EQ(poll_until_changed([] { return releases(0); }), 1);
    // The poll above already read the press and so cleared its counter.
    EXPECT_EQ(presses(0), 0);
    EXPECT_EQ(status().buttons, 0);
}

TEST(Scripted, RunningOutOfStepsEndsTheScript) {
    scripted::set_script({});
    // These queries are within the bound and answer without waiting, so even an empty script does
    // not end here.
    for (int i = 0; i < platform::kQueriesBeforeWait; ++i) status();
    EXPECT_THROW(status(), scripted::ScriptEnded);
    EXPECT_THROW(getch(), scripted::ScriptEnded);
}

TEST(Scripted, CallStepsRunInsideTheWaitThatAppliesTheNextStep) {
    std::vector<Status> seen;
    // A call step does not use up the wait: both calls run, then the move after them is applied.
    // They capture seen by reference, so it has to outlive the script.
    scripted::set_script({scripted::move(1, 2), scripted::call([&] { seen.push_back(status()); }),
                          scripted::call([&] { seen.push_back(status()); }), scripted::move(3, 4)});
    EXPECT_EQ(poll_until_changed(status), (Status{0, 1, 2}));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(poll_until_changed(status), (Status{0, 3, 4}));
    // Both calls saw the first position, because the second move had not been applied when they
    // ran.
    EXPECT_EQ(seen, (std::vector<Status>{{0, 1, 2}, {0, 1, 2}}));
}

TEST(Scripted, CallStepAtTheEndRunsBeforeTheScriptEnds) {
    bool ran = false;
    scripted::set_script({scripted::call([&] { ran = true; })});
    // getch waits, the wait runs the call, finds no further step and throws.
    EXPECT_THROW(getch(), scripted::ScriptEnded);
    EXPECT_TRUE(ran);
}

TEST(Scripted, AppendedStepsComeAfterThePendingOnes) {
    scripted::set_script({scripted::keys("a")});
    scripted::append({scripted::keys("b"), scripted::keys("c")});
    EXPECT_EQ(scripted::steps_left(), 3u);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(getch(), 'c');
}

TEST(Scripted, SettingAScriptStartsFromAFreshMouseKeyboardAndCount) {
    scripted::set_script({});
    platform::mouse_feed_position(5, 6);
    platform::mouse_feed_button(0, true);
    platform::keyboard_push('z');
    // Uses up part of the query count, which set_script has to start again from zero.
    for (int i = 0; i < 10; ++i) status();
    scripted::set_script({scripted::move(1, 1)});
    EXPECT_TRUE(platform::keyboard_empty());
    EXPECT_EQ(presses(0), 0);
    // The presses query above was the first after the new script, so one fewer fits here. The step
    // still pending afterwards proves that no query waited.
    for (int i = 0; i < platform::kQueriesBeforeWait - 1; ++i)
        EXPECT_EQ(status(), (Status{0, 0, 0}));
    EXPECT_EQ(scripted::steps_left(), 1u);
}

TEST(Scripted, EndingTheProgramCarriesItsStatus) {
    try {
        platform::end_program(3);
    } catch (const scripted::ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 3);
        return;
    }
    // Reached only if end_program returns, as the catch branch leaves the test.
    FAIL() << "end_program returned";
}

TEST(Scripted, OpeningThePictureAlwaysSucceeds) {
    EXPECT_TRUE(platform::front_end_open());
}

class ScriptedPng : public testing::Test {
  protected:
    void SetUp() override { platform::surface_reset(); }
    test_support::TempFolder folder_;
    // Built from folder_, so it has to be declared after it: members are initialised in the order
    // of declaration.
    std::filesystem::path path_ = folder_ / "picture.png";
};

TEST_F(ScriptedPng, PixelsAreThePaletteColoursOfTheSurface) {
    for (int colour = 0; colour < 16; ++colour) {
        setfillstyle(SOLID_FILL, colour);
        // Sixteen bars of 40 pixels fill the width of 640. Colour 1 covers x from 40 to 79, which
        // is why pixel 41 is expected to be blue below.
        bar(colour * 40, 0, colour * 40 + 39, platform::kHeight - 1);
    }
    putpixel(0, 0, WHITE);
    putpixel(639, 479, YELLOW);
    ASSERT_TRUE(scripted::write_png(path_.string()));

    png_image image{};
    // libpng's simplified interface refuses an image whose version is not set.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path_.c_str()));
    // The sizes must hold before the loop below, which indexes rgb by the surface's own width and
    // height.
    ASSERT_EQ(image.width, unsigned{platform::kWidth});
    ASSERT_EQ(image.height, unsigned{platform::kHeight});
    // Read before the next line replaces the file's format with the one wanted for the output.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    // Asks for three bytes per pixel, so pixel i starts at 3 * i.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));

    const std::uint8_t* pixels = platform::surface_pixels();
    int mismatches = 0;
    for (int i = 0; i < platform::kWidth * platform::kHeight; ++i) {
        const platform::Rgb want = platform::kPalette[pixels[i]];
        // Adds one for each pixel with a wrong channel, giving a single result instead of 307200
        // separate checks.
        mismatches += rgb[3 * i] != want.r || rgb[3 * i + 1] != want.g || rgb[3 * i + 2] != want.b;
    }
    EXPECT_EQ(mismatches, 0);
    // Ties the surface to what was drawn. Without this, a blank surface and a blank picture would
    // match too.
    EXPECT_EQ(pixels[0], WHITE);
    EXPECT_EQ(pixels[platform::kWidth * platform::kHeight - 1], YELLOW);
    EXPECT_EQ(pixels[41], BLUE);
}

TEST_F(ScriptedPng, UnwritablePathIsReportedAsFailure) {
    // The folders on this path do not exist, so the file cannot be created.
    EXPECT_FALSE(scripted::write_png((path_ / "no" / "such" / "folder.png").string()));
}

}  // namespace
