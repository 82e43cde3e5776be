// The tests on the window front end.
#include <gtest/gtest.h>

#include "platform/frontend_window.h"

int main(int argc, char** argv) {
    platform::install_front_end(platform::window::kFrontEnd);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
