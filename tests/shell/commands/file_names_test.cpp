// The file dialog's names as a desktop has them: it takes dots, dashes and
// underscores; Open finds a file whatever the case of its letters and NAME
// finds NAME.lad; Save As adds .lad to a name without a dot; a file without
// an extension opens and is saved back under its own name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

struct NameCase {
    const char* name;
    const char* present;  // a program file in the folder beforehand, or null
    int item;             // 1 打开 (open), 3 另存为 (save as)
    const char* typed;
    const char* file;  // the program's file afterwards, which holds the program
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class FileNames : public InTempFolder, public ::testing::WithParamInterface<NameCase> {};

const std::vector<PlacedCell> kPresent = {{0, 0, kOutputCoil, "Y5"}};

TEST_P(FileNames, NameTheFileADesktopWould) {
    const NameCase& c = GetParam();
    if (c.present != nullptr) write_file(c.present, file_image(kPresent, 10));
    EditorSession session;
    Script s;
    s.pick(kFileMenu, c.item);
    s.enter_name(c.typed);
    if (c.item == 3) s.click_msgbox_ok();
    s.park();
    session.run(s);

    EXPECT_STREQ(session.editor_state.filename, c.file);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{c.file}) << "no other file is written";
    const std::vector<std::uint8_t> expected =
        c.item == 1 ? file_image(kPresent, 10) : file_image({}, 10);
    EXPECT_EQ(file_bytes(c.file), expected);
    if (c.item == 1) {
        EXPECT_STREQ(session.row_cell(0, 0)->name, "Y5");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, FileNames,
    ::testing::Values(NameCase{"SaveAsAddsTheExtension", nullptr, 3, "latch", "LATCH.lad"},
                      NameCase{"SaveAsTakesDotDashUnderscore", nullptr, 3, "rung-2_b.v1",
                               "RUNG-2_B.V1"},
                      NameCase{"SaveAsOntoTheFileInAnyCase", "latch.lad", 3, "latch", "latch.lad"},
                      NameCase{"OpenInAnyCase", "rung.lad", 1, "rung.lad", "rung.lad"},
                      NameCase{"OpenFindsNameDotLad", "Rung.LAD", 1, "rung", "Rung.LAD"},
                      NameCase{"OpenAFileWithoutExtension", "OLD", 1, "old", "OLD"},
                      NameCase{"SaveAsAFileWithoutExtension", "OLD", 3, "old", "OLD"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// 保存 after opening an old file without an extension writes that file.
class OldFile : public InTempFolder {};

TEST_F(OldFile, IsSavedBackUnderItsOwnName) {
    write_file("OLD", file_image(kPresent, 10));
    EditorSession session;
    Script s;
    s.pick(kFileMenu, 1);
    s.enter_name("old").park();
    s.place(0, 1, 0, "x3");
    s.pick(kFileMenu, 2).click_msgbox_ok().park();
    session.run(s);

    EXPECT_EQ(file_bytes("OLD"),
              file_image({{0, 0, kOutputCoil, "Y5"}, {1, 0, kContactNo, "X3"}}, 10));
    EXPECT_FALSE(std::filesystem::exists("OLD.lad"));
}

}  // namespace
