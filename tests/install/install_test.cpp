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

#include "model/program.h"
#include "tests/support/command_line.h"
#include "tests/support/png_picture.h"
#include "tests/support/program_builder.h"
#include "tests/support/temp_folder.h"

using namespace model;

namespace {

namespace fs = std::filesystem;
using command_line::Outcome;
using command_line::quoted;
using command_line::read_file;

using Picture = png_picture::RgbPicture;

class Installed : public ::testing::Test {
  protected:
    // Runs before each test, so each one has its own freshly installed tree to move or damage. A
    // fatal failure here keeps the test body from running on a tree that is not there.
    void SetUp() override {
        prefix = dir / "prefix";
        elsewhere = dir / "elsewhere";
        fs::create_directory(elsewhere);
        const Outcome installed =
            run_in(dir, quoted(LADDER_CMAKE) + " --install " + quoted(LADDER_BUILD_DIR) +
                            " --prefix " + quoted(prefix.string()));
        ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
    }

    // The && keeps the command from running in the wrong folder when cd fails.
    Outcome run_in(const fs::path& folder, const std::string& command) {
        return command_line::run("cd " + quoted(folder.string()) + " && " + command, dir);
    }

    // The installed ladder-cli of the tree at `root`, run in `folder`.
    Outcome cli(const fs::path& root, const fs::path& folder, const std::string& operands) {
        return run_in(folder, quoted((root / "bin" / "ladder-cli").string()) + " " + operands);
    }

    // The text of a gzip-compressed file; empty when it cannot be unpacked.
    std::string gunzipped(const fs::path& file) {
        // With -dc gzip writes to standard output and leaves the compressed file in place, so the
        // installed tree is not altered by looking at it.
        const Outcome unpacked = run_in(dir, "gzip -dc " + quoted(file.string()));
        EXPECT_EQ(unpacked.exit_code, 0) << file << ": " << unpacked.err;
        return unpacked.out;
    }

    // Renders an empty program with the tree at `root` from `folder` and
    // tells whether the menu bar's first label, "文件", came out in ink.
    bool renders_chinese(const fs::path& root, const fs::path& folder) {
        // The program file stays in `dir` afterwards. Tests that render empty.lad directly rely on
        // an earlier call of this helper to have written it.
        const fs::path program = dir / "empty.lad", png = dir / "screen.png";
        EXPECT_EQ(save_program_file(make_program(10).get(), program.c_str()), 1);
        // Tests call this more than once. Without the removal, a render that wrote nothing would
        // be judged by the picture of the call before.
        fs::remove(png);
        const Outcome r = cli(root, folder, "render " + quoted(program) + " " + quoted(png));
        EXPECT_EQ(r.exit_code, 0) << r.err;
        Picture screen;
        if (!png_picture::load(png, &screen)) return false;
        int ink = 0;
        // The label's box is 28 pixels wide and 13 high, both ends included. Pixels are stored row
        // by row in three bytes each, so the picture must be at least 38 wide and 40 high for the
        // index to stay inside it.
        for (int y = 27; y <= 39; ++y)
            for (int x = 10; x <= 37; ++x) {
                const std::uint8_t* rgb = &screen.rgb[3 * (y * screen.width + x)];
                // The comparison adds 1 for a pure black pixel and 0 for any other colour.
                ink += rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
            }
        return ink > 0;
    }

    // Must stay declared before `dir`: members are initialised in declaration order, and `dir`
    // takes its path from this one. `prefix` and `elsewhere` stay empty until SetUp fills them.
    test_support::TempFolder folder;
    fs::path dir = folder.path(), prefix, elsewhere;
};

TEST_F(Installed, EveryFileLandsInItsPlace) {
    // access returns 0 when the file exists and this user may execute it, so lost permission bits
    // fail here as well as a missing file.
    EXPECT_EQ(access((prefix / "bin" / "ladder-cli").c_str(), X_OK), 0);
    EXPECT_EQ(read_file(prefix / "share" / "ladder" / "hzk16"), read_file(LADDER_HZK16));

    const fs::path source = LADDER_SOURCE_DIR, build = LADDER_BUILD_DIR;
    const fs::path docs = prefix / "share" / "doc" / "ladder";
    EXPECT_EQ(read_file(docs / "copyright"), read_file(source / "data" / "copyright"));
    EXPECT_EQ(gunzipped(docs / "changelog.gz"), read_file(build / "debian" / "changelog"));

    // The editor's page joins the list only in a build that installs the editor, so a build with
    // the command line program alone is not failed for lacking it.
    std::vector<std::string> pages = {"ladder-cli.1"};
#ifdef LADDER_INSTALLS_EDITOR
    pages.push_back("ladder.1");
#endif
    for (const std::string& page : pages) {
        const std::string text = read_file(build / "doc" / page);
        // The title is the page's first line. If there is no line break, find returns npos and
        // substr keeps the whole text.
        const std::string title = text.substr(0, text.find('\n'));
        // The macros are joined to the neighbouring literals by the compiler, so each must expand
        // to a string literal. The blanks around them keep a longer date or version from matching.
        EXPECT_NE(title.find(" " LADDER_RELEASE_DATE " \"ladder " LADDER_VERSION "\" "),
                  std::string::npos)
            << page << ": " << title;
        EXPECT_EQ(gunzipped(prefix / "share" / "man" / "man1" / (page + ".gz")), text) << page;
    }

#ifdef LADDER_INSTALLS_EDITOR
    EXPECT_EQ(access((prefix / "bin" / "ladder").c_str(), X_OK), 0);
    const fs::path share = prefix / "share";
    EXPECT_EQ(read_file(share / "applications" / "ladder.desktop"),
              read_file(source / "data" / "ladder.desktop"));
    EXPECT_EQ(read_file(share / "mime" / "packages" / "ladder.xml"),
              read_file(source / "data" / "ladder-mime.xml"));
    const std::string metainfo = read_file(share / "metainfo" / (LADDER_APP_ID ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<id>" LADDER_APP_ID "</id>"), std::string::npos) << metainfo;
    // The pattern ends at the quote after the version, so further attributes may follow it in the
    // same tag.
    EXPECT_NE(metainfo.find("<release version=\"" LADDER_VERSION "\""), std::string::npos)
        << metainfo;

    // Each icon lies in a folder named after its size, such as 48x48. Loading is asserted because
    // the sizes of a picture that was not read would mean nothing.
    for (int size : {48, 96}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        Picture icon;
        ASSERT_TRUE(
            png_picture::load(share / "icons" / "hicolor" / folder / "apps" / "ladder.png", &icon))
            << folder;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }
#endif
}

TEST_F(Installed, TheInstalledCliListsAProgram) {
    RowList program = make_program({kRung});
    // One rung with a contact in the first column and a coil in the last is the smallest program
    // here that lists both an LD and an OUT.
    set_cell(row_at(program.get(), 0)->cells[0], kContactNo, "X0");
    set_cell(row_at(program.get(), 0)->cells[9], kOutputCoil, "Y0");
    const fs::path file = dir / "rung.lad";
    ASSERT_EQ(save_program_file(program.get(), file.c_str()), 1);

    const Outcome r = cli(prefix, elsewhere, "il " + quoted(file));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // listing and leaves open what follows the first NOP.
    EXPECT_EQ(r.out.rfind(" 0  LD  X0\n 1  OUT Y0\n 2  NOP\n", 0), 0u) << r.out;
}

// From any folder the programs find the font in the tree's share/ladder/,
// also once the tree has moved; without it render says so.
TEST_F(Installed, TheFontIsFoundInShareLadderWhereverTheTreeIs) {
    EXPECT_TRUE(renders_chinese(prefix, elsewhere));

    const fs::path moved = dir / "moved";
    // The tree is renamed, not installed again, so a font path fixed at install time would now
    // point to nothing.
    fs::rename(prefix, moved);
    EXPECT_TRUE(renders_chinese(moved, elsewhere));

    // With this copy gone, none of the three places holds a font. The whole error text is
    // compared, so the order in which the places are tried is checked too.
    fs::remove(moved / "share" / "ladder" / "hzk16");
    const Outcome r =
        cli(moved, elsewhere, "render " + quoted(dir / "empty.lad") + " " + quoted(dir / "no.png"));
    EXPECT_EQ(r.exit_code, 2);
    const std::string bin = (moved / "bin").string();
    EXPECT_EQ(r.err, "ladder-cli: no usable font file hzk16: hzk16 (not found), " + bin +
                         "/hzk16 (not found), " + bin + "/../share/ladder/hzk16 (not found)\n");
    // A failed render must not leave a picture behind that could pass for a result.
    EXPECT_FALSE(fs::exists(dir / "no.png"));
}

// The current folder comes first, then beside the executable, then
// share/ladder; a file there that is not the generated font is passed over.
TEST_F(Installed, TheFirstPlaceHoldingTheGeneratedFontIsTaken) {
    // Opening and closing the stream creates an empty file, which the message below reports as 0
    // bytes. The text put beside the executable is 10 bytes long.
    std::ofstream(elsewhere / "hzk16").close();
    std::ofstream(prefix / "bin" / "hzk16") << "not a font";
    EXPECT_TRUE(renders_chinese(prefix, elsewhere)) << "the installed font is found after both";

    // Now no place has a usable font, and each is listed with its own reason: a wrong size for the
    // two dummies, not found for the last.
    fs::remove(prefix / "share" / "ladder" / "hzk16");
    const std::string bin = (prefix / "bin").string();
    const Outcome r = cli(prefix, elsewhere,
                          "render " + quoted(dir / "empty.lad") + " " + quoted(dir / "no.png"));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "ladder-cli: no usable font file hzk16: hzk16 (0 bytes, not 261696), " + bin +
                         "/hzk16 (10 bytes, not 261696), " + bin +
                         "/../share/ladder/hzk16 (not found)\n");

    // Overwriting has to be allowed because the empty dummy is still there. The font in share is
    // gone and the one in bin is still unusable, so ink can only come from this copy.
    fs::copy_file(LADDER_HZK16, elsewhere / "hzk16", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(renders_chinese(prefix, elsewhere)) << "the current folder's font";
}

}  // namespace
