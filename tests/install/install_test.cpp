// cmake --install of this build into a temporary prefix: what lands where,
// and the installed programs at work from folders of their own, before and
// after the installed tree is moved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/LINK.h"
#include "tests/il/program_builder.h"
#include "tests/support/png_picture.h"
#include "tests/support/command_line.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using command_line::Outcome;
using command_line::quoted;
using command_line::read_file;


using Picture = png_picture::RgbPicture;

class Installed : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix = dir / "prefix";
        elsewhere = dir / "elsewhere";
        fs::create_directory(elsewhere);
        const Outcome installed =
            run_in(dir, quoted(LADDER_CMAKE) + " --install " + quoted(LADDER_BUILD_DIR) +
                            " --prefix " + quoted(prefix.string()));
        ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
    }

    Outcome run_in(const fs::path& folder, const std::string& command) {
        return command_line::run("cd " + quoted(folder.string()) + " && " + command, dir);
    }

    // The installed ladder-cli of the tree at `root`, run in `folder`.
    Outcome cli(const fs::path& root, const fs::path& folder, const std::string& operands) {
        return run_in(folder, quoted((root / "bin" / "ladder-cli").string()) + " " + operands);
    }

    // Renders an empty program with the tree at `root` from `folder` and
    // tells whether the menu bar's first label, "文件", came out in ink.
    bool renders_chinese(const fs::path& root, const fs::path& folder) {
        const fs::path program = dir / "empty.lad", png = dir / "screen.png";
        EXPECT_EQ(savetofile(make_program(10).get(), program.c_str()), 1);
        fs::remove(png);
        const Outcome r = cli(root, folder, "render " + quoted(program) + " " + quoted(png));
        EXPECT_EQ(r.exit_code, 0) << r.err;
        Picture screen;
        if (!png_picture::load(png, &screen)) return false;
        int ink = 0;
        for (int y = 27; y <= 39; ++y)
            for (int x = 10; x <= 37; ++x) {
                const std::uint8_t* rgb = &screen.rgb[3 * (y * screen.width + x)];
                ink += rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
            }
        return ink > 0;
    }

    test_support::TempFolder folder;
    fs::path dir = folder.path(), prefix, elsewhere;
};

TEST_F(Installed, EveryFileLandsInItsPlace) {
#ifdef LADDER_INSTALLS_EDITOR
    EXPECT_EQ(access((prefix / "bin" / "ladder").c_str(), X_OK), 0);
#endif
    EXPECT_EQ(access((prefix / "bin" / "ladder-cli").c_str(), X_OK), 0);
    EXPECT_EQ(read_file(prefix / "share" / "ladder" / "hzk16"), read_file(LADDER_HZK16));

    const std::string entry = read_file(prefix / "share" / "applications" / "ladder.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    for (const char* line : {"\nType=Application\n", "\nExec=ladder\n", "\nIcon=ladder\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    for (int size : {48, 96}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        Picture icon;
        ASSERT_TRUE(png_picture::load(
            prefix / "share" / "icons" / "hicolor" / folder / "apps" / "ladder.png", &icon))
            << folder;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }

    for (const char* page : {"ladder.1", "ladder-cli.1"}) {
        const fs::path installed = prefix / "share" / "man" / "man1" / page;
        ASSERT_TRUE(fs::exists(installed)) << installed;
        EXPECT_EQ(read_file(installed), read_file(fs::path(LADDER_SOURCE_DIR) / "doc" / page));
    }
}

TEST_F(Installed, TheInstalledCliListsAProgram) {
    RowList program = make_program({kRung});
    set_cell(row_at(program.get(), 0)->element[0], ID_CONTACT_NO, "X0");
    set_cell(row_at(program.get(), 0)->element[9], ID_COIL, "Y0");
    const fs::path file = dir / "rung.lad";
    ASSERT_EQ(savetofile(program.get(), file.c_str()), 1);

    const Outcome r = cli(prefix, elsewhere, "il " + quoted(file));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.rfind(" 0  LD  X0\n 1  OUT Y0\n 2  NOP\n", 0), 0u) << r.out;
}

// From any folder the programs find the font in the tree's share/ladder/,
// also once the tree has moved; without it render says so.
TEST_F(Installed, TheFontIsFoundInShareLadderWhereverTheTreeIs) {
    EXPECT_TRUE(renders_chinese(prefix, elsewhere));

    const fs::path moved = dir / "moved";
    fs::rename(prefix, moved);
    EXPECT_TRUE(renders_chinese(moved, elsewhere));

    fs::remove(moved / "share" / "ladder" / "hzk16");
    const Outcome r =
        cli(moved, elsewhere, "render " + quoted(dir / "empty.lad") + " " + quoted(dir / "no.png"));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "ladder-cli: font file '" + (moved / "bin").string() +
                         "/../share/ladder/hzk16' cannot be read\n");
    EXPECT_FALSE(fs::exists(dir / "no.png"));
}

// An empty hzk16 draws no glyph: where one stands first, the labels stay blank.
TEST_F(Installed, TheCurrentFolderComesFirstThenBesideTheExecutableThenShareLadder) {
    ASSERT_TRUE(renders_chinese(prefix, elsewhere));

    std::ofstream(prefix / "bin" / "hzk16").close();
    EXPECT_FALSE(renders_chinese(prefix, elsewhere));

    fs::copy_file(LADDER_HZK16, prefix / "bin" / "hzk16", fs::copy_options::overwrite_existing);
    std::ofstream(elsewhere / "hzk16").close();
    EXPECT_FALSE(renders_chinese(prefix, elsewhere));
}

}  // namespace
