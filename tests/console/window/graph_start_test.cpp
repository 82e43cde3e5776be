// start_graphics on the window front end when there is no display to open
// a window on.
#include "console/screen_session.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace console;

namespace {

TEST(StartGraphics, WithoutADisplaySaysSoOnOneLineAndExitsWithOne) {
    EXPECT_EXIT(
        {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            // The desktop's own video driver, not one of SDL's display-less stand-ins.
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            start_graphics("");
            std::exit(0);  // reached only if a window was opened after all
        },
        ::testing::ExitedWithCode(1),
        "^ladder: cannot open the 640x480 picture: no display found \\(start the editor in a "
        "desktop session\\)\n$");
}

}  // namespace
