// ladder-cli icon: the middle 12x12 square of palette button 0's face, as the
// editor draws its editing screen, each pixel a whole block of the icon; the
// face's grey is transparent, the contact opaque.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/editor_session.h"
#include "tests/support/png_picture.h"

namespace {

namespace fs = std::filesystem;

using Picture = png_picture::RgbaPicture;

class Icon : public CliTest, public ::testing::WithParamInterface<int> {};

TEST_P(Icon, IsThePaletteContactEnlargedByWholeBlocks) {
    const int size = GetParam();
    const std::string png = (dir / "icon.png").string();
    std::vector<std::string> call = {"icon", png};
    if (size != 48) call.push_back(std::to_string(size));  // 48 is the default
    const CliOutcome r = run(call);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    Picture icon;
    ASSERT_TRUE(png_picture::load(png, &icon));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);

    scenario::EditorSession editor;  // the editing screen before any input
    editor.run(scenario::Script{});
    const std::uint8_t* screen = platform::surface_pixels();
    const int block = size / 12;
    int black = 0, grey = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int colour = screen[(50 + y / block) * platform::kWidth + 16 + x / block];
            const platform::Rgb want = platform::kPalette[colour];
            const std::uint8_t* got = &icon.rgba[4 * (y * size + x)];
            if (colour == LIGHTGRAY) {
                ASSERT_EQ(got[3], 0) << "background pixel (" << x << ", " << y << ")";
                ++grey;
                continue;
            }
            ASSERT_TRUE(got[0] == want.r && got[1] == want.g && got[2] == want.b && got[3] == 255)
                << "pixel (" << x << ", " << y << ")";
            black += colour == BLACK;
        }
    // The two bars and the wire on the button's face, nothing else opaque.
    EXPECT_EQ(black, 38 * block * block);
    EXPECT_EQ(grey, size * size - black);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, ::testing::Values(48, 12, 96));

class IconRefuses : public CliTest {};

TEST_F(IconRefuses, ASizeThatIsNoMultipleOfTwelveAndAnUnwritableOutput) {
    const std::string png = (dir / "icon.png").string();
    for (const char* size : {"50", "0", "-12", "12x", "", "1212"}) {
        SCOPED_TRACE(size);
        const CliOutcome r = run({"icon", png, size});
        expect_wrong_call(r);
        EXPECT_EQ(r.err, std::string("ladder-cli: icon: SIZE is a multiple of 12 from 12 to 1200, "
                                     "not '") +
                             size + "'; try 'ladder-cli --help'\n");
        EXPECT_FALSE(fs::exists(png));
    }
    const CliOutcome unwritable = run({"icon", (dir / "none" / "icon.png").string()});
    EXPECT_EQ(unwritable.exit_code, 2);
    EXPECT_EQ(unwritable.err,
              file_line((dir / "none" / "icon.png").string(), "No such file or directory"));
}

}  // namespace
