// A whole session: a user draws a small program, saves it, starts a new one,
// opens the file again, lists the instructions and checks the ladder, in
// Chinese and in English, with the same clicks and keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/language.h"
#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

// Three rungs: X0 and X1 in series with X2 in parallel to X0, driving Y0;
// X3 driving the END box.
const std::vector<PlacedCell> kProgram = {
    {0, 0, kContactNo, "X0"},    {0, 1, kContactNo, "X1"},         {0, 2, kHorizontalWire, ""},
    {0, 3, kHorizontalWire, ""}, {0, 4, kHorizontalWire, ""},      {0, 5, kHorizontalWire, ""},
    {0, 6, kHorizontalWire, ""}, {0, 7, kHorizontalWire, ""},      {0, 8, kHorizontalWire, ""},
    {0, 9, kOutputCoil, "Y0"},   {1, 0, kContactNoParallel, "X2"}, {2, 0, kContactNo, "X3"},
    {2, 1, kHorizontalWire, ""}, {2, 2, kHorizontalWire, ""},      {2, 3, kHorizontalWire, ""},
    {2, 4, kHorizontalWire, ""}, {2, 5, kHorizontalWire, ""},      {2, 6, kHorizontalWire, ""},
    {2, 7, kHorizontalWire, ""}, {2, 8, kHorizontalWire, ""},      {2, 9, kInstructionBox, "END"},
};

Script& draw_program(Script& s) {
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 0, "x1");
    s.place(5, 0, 8, "y0");  // the coil goes to column 9, wires fill columns 2..8
    s.place(0, 1, 1, "x2");
    s.place(0, 2, 0, "x3");
    return s.place(1, 2, 9, "end");
}

void expect_program_in_view(const EditorSession& session) {
    for (int y = 0; y < kGridRows; ++y)
        for (int x = 0; x < kGridColumns; ++x) {
            const Cell& cell = session.grid[x][y];
            const PlacedCell* expected = nullptr;
            for (const PlacedCell& c : kProgram)
                if (c.row == y && c.column == x) expected = &c;
            EXPECT_EQ(cell.id, expected ? expected->id : kEmptyCell) << x << "," << y;
            EXPECT_STREQ(cell.name, expected ? expected->name : "") << x << "," << y;
            EXPECT_STREQ(cell.parameter, "") << x << "," << y;
        }
}

// Column 0 of the instruction table: lines 0..24 in black on white, a blank
// before the one-digit numbers.
bool table_column_shows(const std::vector<std::string>& lines) {
    return area_shows({16, 106, 164, 409}, [&] {
        setfillstyle(SOLID_FILL, WHITE);
        bar(16, 106, 164, 409);
        setcolor(BLACK);
        for (int i = 0; i < 25; ++i) {
            const std::string text = i < static_cast<int>(lines.size()) ? lines[i] : "NOP";
            const std::string shown = (i < 10 ? " " : "") + std::to_string(i) + "  " + text;
            outtextxy(20, 110 + 12 * i, shown.c_str());
        }
    });
}

// The whole session, its checks made as it goes; the file it saved.
std::vector<std::uint8_t> draw_save_new_open_list_and_check() {
    EditorSession session;
    Script s;
    draw_program(s);

    // Save with no name only asks for one.
    s.choose(kFileMenu, 2);
    s.then([] {
        EXPECT_TRUE(name_dialog_shows(shell::text::kFileNameInput, shell::text::kFileName));
    });
    s.enter_name("prog").park().then([&] {
        EXPECT_STREQ(session.editor_state.filename, "PROG.lad");
        EXPECT_FALSE(std::filesystem::exists("PROG.lad"));
    });

    // Save again writes the file.
    s.pick(kFileMenu, 2)
        .then([] {
            EXPECT_TRUE(message_box_shows("SAVE OK", shell::text::kSavedToFile));
            EXPECT_EQ(file_bytes("PROG.lad"), file_image(kProgram, 10));
        })
        .click_msgbox_ok()
        .park();

    // New keeps the rows and empties them; the view moves on a page.
    s.choose(kFileMenu, 0);
    s.then([&] {
        EXPECT_EQ(row_count(session.editor_state.head.get()), 10);
        for (const Row* row = session.editor_state.head.get(); row; row = row->next)
            for (const Cell& cell : row->cells) EXPECT_EQ(cell.id, kEmptyCell);
        EXPECT_EQ(session.grid[0][0].id, kEmptyCell);
    });
    s.click(tool(kNextPage));

    // Open brings the program back, shown from row 0.
    s.pick(kFileMenu, 1);
    s.enter_name("prog").park().then([&] {
        EXPECT_EQ(session.editor_state.top_row, 0);
        EXPECT_EQ(row_count(session.editor_state.head.get()), 10);
        expect_program_in_view(session);
    });

    // The instruction list, shown until a key is pressed.
    s.pick(kViewMenu, 1)
        .then([&] {
            EXPECT_TRUE(
                table_column_shows({"LD  X0", "OR  X2", "AND  X1", "OUT Y0", "LD  X3", "END  "}));
            EXPECT_FALSE(table_column_shows({"LD  X0", "AND  X1", "OR  X2"}));
            EXPECT_EQ(session.editor_state.next_instruction, 6);
        })
        .type(" ")
        .park()
        .then([] { EXPECT_EQ(scenario::pixel(80, 300), LIGHTGRAY); });  // the grid again

    // The ladder check: this program is right.
    s.pick(kViewMenu, 0)
        .then([] { EXPECT_TRUE(message_box_shows("RIGHT", shell::text::kInstructionsCorrect)); })
        .click_msgbox_ok()
        .park();

    // A gap after X1 breaks rule 5; its number shows while the box is open.
    s.click_cell(2, 0).click(tool(kDelete));
    s.pick(kViewMenu, 0)
        .then([] {
            EXPECT_TRUE(status_bar_shows("ERROR NUM: 5"));
            EXPECT_TRUE(message_box_shows("ERROR", shell::text::kInstructionError));
        })
        .click_msgbox_ok()
        .then([] { EXPECT_TRUE(scenario::all_pixels(9, 457, 630, 469, LIGHTGRAY)); })
        .park();
    session.run(s);

    EXPECT_EQ(session.row_cell(0, 2)->id, kEmptyCell);
    EXPECT_EQ(file_bytes("PROG.lad"), file_image(kProgram, 10));  // the gap was never saved
    return file_bytes("PROG.lad");
}

class Session : public InTempFolder, public ::testing::WithParamInterface<shell::Language> {
  protected:
    void SetUp() override { shell::set_language(GetParam()); }
    void TearDown() override { shell::set_language(shell::Language::chinese); }
};

TEST_P(Session, DrawSaveNewOpenListAndCheck) {
    draw_save_new_open_list_and_check();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Session,
                         ::testing::Values(shell::Language::chinese, shell::Language::english),
                         [](const auto& info) {
                             return info.param == shell::Language::english ? "english" : "chinese";
                         });

class SessionInBothLanguages : public InTempFolder {
  protected:
    void TearDown() override { shell::set_language(shell::Language::chinese); }
};

TEST_F(SessionInBothLanguages, WritesTheSameFileByteForByte) {
    shell::set_language(shell::Language::chinese);
    const std::vector<std::uint8_t> chinese = draw_save_new_open_list_and_check();
    std::filesystem::remove("PROG.lad");
    shell::set_language(shell::Language::english);
    const std::vector<std::uint8_t> english = draw_save_new_open_list_and_check();
    ASSERT_FALSE(chinese.empty());
    EXPECT_EQ(english, chinese);
}

}  // namespace
