// The tests on the scripted front end.
#include <gtest/gtest.h>

#include "platform/scripted.h"

int main(int argc, char** argv) {
    platform::install_front_end(platform::scripted::kFrontEnd);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
